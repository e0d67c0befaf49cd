target_sources(engine PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/InputSdl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputSystem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnScreenKeyboard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScriptedInput.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TapTarget.cpp
)
