target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerFriends.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerLinks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerProfile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerPush.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerServerTime.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ServerTime.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManagerSweepstakes.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelFacebook.cpp
)
# Rewarded videos, the social network and the Android plugin bridges.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AndroidNotificationStatus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstagramShare.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NativeAlerts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelAdsManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelAdsUpdater.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelMoreApps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelMoreApps_Button.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelMoreApps_Init.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelMoreApps_Loader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelMoreApps_SafeAreaUtil.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelMoreApps_Settings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelMoreAppsTemplates.cpp
)
