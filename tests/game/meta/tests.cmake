tz_add_test(NAME game_meta_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AchievementManagerTest.cpp
)
