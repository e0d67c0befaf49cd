tz_add_test(NAME game_localization_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LocalizationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StringTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextBoxLocalizerTest.cpp
)
