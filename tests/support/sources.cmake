target_sources(tz_test_support PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TestDriver.cpp
)
target_sources(tz_test_support PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FakeCloudSave.cpp
)
target_sources(tz_test_support PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FakeGameService.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeAdMediation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeBackend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakePushMessaging.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeAndroidBridge.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FakeSocialNetwork.cpp
)
# The online tests' fixture, shared by the online, airstrike and store tests.
target_sources(tz_test_support PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../game/online/OnlineFixture.cpp
)
# The run's fixture, shared by the gameplay, hill object, rescue and run screen tests.
target_sources(tz_test_support PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../game/gameplay/RunFixture.cpp
)
