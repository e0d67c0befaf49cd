tz_add_test(NAME game_startup_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LoadingControllerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartupTest.cpp
)
