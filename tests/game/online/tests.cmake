tz_add_test(NAME game_online_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BackendFieldsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerBridgeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalAdMediationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalBackendTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LocalSocialNetworkTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PluginBridgesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelAdsManagerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelFacebookTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerTimeTest.cpp
)
tz_add_test(NAME game_online_social_tests LABEL game SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerFriendsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerProfileTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerPushTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerSweepstakesTest.cpp
)
