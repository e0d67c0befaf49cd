tz_add_test(NAME game_gameplay_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FollowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillFactoryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillPlacementTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillShapeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillStarsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillUpkeepTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemSwitchesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RidingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunEndTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkyBandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelHatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelTest.cpp
)
