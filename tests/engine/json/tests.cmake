tz_add_test(NAME engine_json_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/JsonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NumbersTest.cpp
)
