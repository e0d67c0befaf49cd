tz_add_test(NAME engine_physics_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BodySyncTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ColliderReparentTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactEventsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ContactTrackerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/JointTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MovingBodyWriteTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OneWayGroundTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsLayersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsSnapshotTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PhysicsWorldTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PolygonDecomposerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PoolReuseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShiftOriginTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StaticBodyWriteTest.cpp
)
