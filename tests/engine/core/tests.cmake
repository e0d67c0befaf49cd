tz_add_test(NAME engine_core_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FramePhaseClockTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoutineIdTableTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RoutineTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DestroyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstantiateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LookupTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SiblingListTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TransformPoseTest.cpp
)
