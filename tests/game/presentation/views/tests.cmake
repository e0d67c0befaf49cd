tz_add_test(NAME game_views_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CoreAnimTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnimatedImageTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SafeAreaTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteDescriptionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarCounterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarCounterCanvasTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TapMeterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TapActionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewComponentsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollOffsetItemTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ViewsScreenTest.cpp
)
