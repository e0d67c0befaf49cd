tz_add_test(NAME game_run_ui_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerTest.cpp
)
