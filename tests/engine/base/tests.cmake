tz_add_test(NAME engine_base_tests LABEL engine SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FrameTimeReportTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LogTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SubscriptionTest.cpp
)
