tz_add_test(NAME game_airstrike_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeSaveManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeStartupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeNotificationsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeDataTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeStarCounterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonItemTest.cpp
)
# The asset check reads the placeholder clips generated at build time.
add_dependencies(game_airstrike_tests tz_generated_sounds)
tz_add_test(NAME game_airstrike_scenario_tests LABEL scenario SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeNotificationsScreenTest.cpp
)
# The program itself: the save file from a fresh start, kept as it is by the next one.
add_test(NAME app_airstrike_save_file COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/app_save_file.sh
         $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/airstrike)
set_tests_properties(app_airstrike_save_file PROPERTIES LABELS scenario)
# The airstrike screen over the local backend fake: its frame, lists and sends between two players.
tz_add_test(NAME game_airstrike_screen_tests LABEL scenario SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeListsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeSendTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeTextTest.cpp
)
add_dependencies(game_airstrike_screen_tests tz_generated_sounds)
# The program itself: the airstrike scene's first visit by scripted taps, and the next start.
add_test(NAME app_airstrike_screen COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/app_airstrike_screen.sh
         $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/airstrike-screen)
set_tests_properties(app_airstrike_screen PROPERTIES LABELS scenario)
# Two players on one machine, the program itself: an invite link, strikes both ways and push gifts between two
# data folders on one shared backend store, against the local web hosts (tools/playthrough's short form).
add_test(NAME app_two_players
         COMMAND sh ${PROJECT_SOURCE_DIR}/tools/playthrough/phase_two_players.sh $<TARGET_FILE:tumblezot>
                 ${CMAKE_BINARY_DIR}/app/test-data/two-players 1 short)
set_tests_properties(app_two_players PROPERTIES LABELS scenario
                     ENVIRONMENT "TZ_LOCALHOSTS=$<TARGET_FILE:tz_localhosts>")
