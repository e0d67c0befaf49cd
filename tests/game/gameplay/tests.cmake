tz_add_test(NAME game_gameplay_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FollowTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameSceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EffectComponentsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillFactoryTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillPlacementTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillShapeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillSpawnCountTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillStarsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillUpkeepTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemSwitchesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MagnetOverrideTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RidingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunEndTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunLedgerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkyBandTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SmokePoolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpecialFartControlTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestSceneToolsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelAchievementsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelContactsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelPortalTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelHatTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelTest.cpp
)
# Two drops in the program from the title and back, with the saved results and the same distances twice.
add_test(NAME app_two_drops COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/app_two_drops.sh
         $<TARGET_FILE:tumblezot> ${CMAKE_BINARY_DIR}/app/test-data/two-drops
         ${CMAKE_SOURCE_DIR}/tests/data/drop/two_drops_script.json)
set_tests_properties(app_two_drops PROPERTIES LABELS scenario)
