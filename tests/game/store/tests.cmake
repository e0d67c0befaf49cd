tz_add_test(NAME game_store_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HatGiftTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFigureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StorePurchaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreRulesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreScreenTest.cpp
)
# The figure reads the hat pictures drawn at build time.
add_dependencies(game_store_tests tz_generated_hats)
