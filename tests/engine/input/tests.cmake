tz_add_test(NAME engine_input_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScriptWaitTest.cpp
    LIBS SDL2::SDL2
)
