tz_add_test(NAME game_hill_objects_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BikeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BlastTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CarDriveTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EyeStickPhysicsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GoldenBikeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GroundCreatureTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GroundPropTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MonsterTruckTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PickupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PowerLineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RocketShipTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartRampTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StandInTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StartScenarioTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VehiclePhysicsTest.cpp
)
