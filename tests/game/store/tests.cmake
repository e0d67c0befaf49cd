tz_add_test(NAME game_store_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FeaturedPanelTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HatGiftTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlushVideoTest.cpp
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
# The featured panel and the plush video in the program, with the generated promotional clip.
add_test(NAME app_store_featured COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/app_store_featured.sh
         $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/store-featured
         ${CMAKE_CURRENT_LIST_DIR}/store_featured_script.json ${TZ_VIDEO_DIR}/wobzel-plush-ad.mp4)
set_tests_properties(app_store_featured PROPERTIES LABELS scenario)
