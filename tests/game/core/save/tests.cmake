tz_add_test(NAME game_save_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CloudSaveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerCloudVarsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerPrefsTest.cpp
    LIBS SQLite::SQLite3
)
# The program itself across restarts (the play-through's restarts phase, short form): the saved values after
# a clean restart and a SIGTERM, after a SIGKILL at a seed-chosen moment, and after a damaged store. The
# seeds choose the damaged store: 7 the preferences, 2 the local copy of the cloud-saved values.
foreach(seed 7 2)
    add_test(NAME app_restarts_seed${seed} COMMAND sh ${CMAKE_SOURCE_DIR}/tools/playthrough/phase_restarts.sh
             $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/restarts-${seed} ${seed} short)
    set_tests_properties(app_restarts_seed${seed} PROPERTIES LABELS scenario)
endforeach()
