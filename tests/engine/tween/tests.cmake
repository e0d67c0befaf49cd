tz_add_test(NAME engine_tween_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EaseTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SequenceTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenKeyIndexTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenRecordPoolTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TweenTest.cpp
)
