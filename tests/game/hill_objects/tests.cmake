tz_add_test(NAME game_hill_objects_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BikeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BirdCannonTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlastTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CarDriveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChainCloudTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CreatureTemplatesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EyeStickPhysicsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlatchyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GoldenBikeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GroundCreatureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GroundPropTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HazardEncounterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HillChoicesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JellyfishTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonsterTruckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PickupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PipeShootTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RideContextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueFlyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueSharkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RocketShipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SkyObjectTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StandInTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartRampTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VehiclePhysicsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WhaleBirdTest.cpp
)

tz_add_test(NAME game_rescue_ride_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RescueHamsterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueSlugTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SlugPartsTest.cpp
)
