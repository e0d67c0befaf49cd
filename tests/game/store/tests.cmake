tz_add_test(NAME game_store_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HatGiftTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFigureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StorePurchaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreWidgetsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SweepstakesTest.cpp
)
# The figure reads the hat pictures drawn at build time.
add_dependencies(game_store_tests tz_generated_hats)
# The program itself: the scripted store visit and its saved purchases.
add_test(NAME app_store_buy COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/app_store_buy.sh
         $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/store ${CMAKE_CURRENT_LIST_DIR}/store_buy_script.json)
set_tests_properties(app_store_buy PROPERTIES LABELS scenario)
