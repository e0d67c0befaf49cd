tz_add_test(NAME economy_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AchievementFunctionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EconomyExporterTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EconomyLoadingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EconomyReadTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreOwnershipTest.cpp
)
