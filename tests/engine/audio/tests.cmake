tz_add_test(NAME engine_audio_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AudioMixerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioSourceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipLibraryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlAudioDeviceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundSynthTest.cpp
    LIBS SDL2::SDL2
)
# The tool tests run the synthesiser and read the placeholders it built.
add_dependencies(engine_audio_tests tz_soundsynth tz_generated_sounds)
target_compile_definitions(engine_audio_tests PRIVATE TZ_SOUNDSYNTH="$<TARGET_FILE:tz_soundsynth>")
