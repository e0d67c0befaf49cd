tz_add_test(NAME game_save_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CloudSaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerCloudVarsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerPrefsTest.cpp
    LIBS SQLite::SQLite3
)
