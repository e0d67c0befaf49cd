target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AudioClip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioMixer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioRecorder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioSource.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioStream.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ClipLibrary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SdlAudioDevice.cpp
)
