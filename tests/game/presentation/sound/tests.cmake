tz_add_test(NAME game_sound_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SoundManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MusicFadeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VoiceOverTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HitSFXTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DistanceSoundTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioTrayTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SoundNamesTest.cpp
)
# The name check reads the placeholder clips generated at build time.
add_dependencies(game_sound_tests tz_generated_sounds)
