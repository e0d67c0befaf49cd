# The short play-through in the program itself: every screen once and back with a purchase, drops that earn
# an achievement, then the restart, two-player and online phases, by a fixed seed.
add_test(NAME app_playthrough_short
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/app_playthrough_short.sh ${CMAKE_SOURCE_DIR}/tools/playthrough/run
                 $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/playthrough)
set_tests_properties(app_playthrough_short PROPERTIES LABELS scenario)
