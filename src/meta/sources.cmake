target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/achievements/AchievementEconomyTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/achievements/AchievementFunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/achievements/AchievementLocalization.cpp
    ${CMAKE_CURRENT_LIST_DIR}/achievements/AchievementManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetaTemplates.cpp
)

# Airstrike foundations: the local save file, the in-app notification layer, rows, groups and buttons.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeSaveManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeNotifications.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeNotificationCanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeFriend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeFart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeStarCounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonItem.cpp
)

# Airstrike screen: the machine, its views and panels, the lists, sending, and the scene.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeCanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeCanvasLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeCanvasSend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikePayment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeCanvasViews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeSceneRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeSnapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/airstrike/AirstrikeText.cpp
)

# Title home: the title screen, its popup chain and popups, decorations and scene.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CreateTitleObjects.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlyingTitleItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GiftCollectBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GiftPopupManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationGiftPopupManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RatePopupManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsPopup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StickerPopupManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleArt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitlePopup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitlePopupTemplates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitlePopupTemplatesGifts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitlePopupTemplatesSettings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleUIManagerClicks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleUIManagerPopups.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TitleUIManagerWorld.cpp
)
# The title's hidden debug taps (the progress wipe code over the props, the tutorial reset button) are
# built in only for debug builds; tests switch them on at run time. The wipe code is seven prop names.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(tz_debug_tools_default ON)
else()
    set(tz_debug_tools_default OFF)
endif()
option(TZ_DEBUG_TOOLS "Title debug taps (progress wipe code, tutorial reset)" ${tz_debug_tools_default})
set(TZ_DELETE_CODE "Wobzel,Meteor,Plane,Plane,Meteor,Wobzel,Wobzel" CACHE STRING
    "The title's progress wipe code: seven of Wobzel, Meteor and Plane, separated by commas")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/TitleUIManagerClicks.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    TZ_DEBUG_TOOLS=$<BOOL:${TZ_DEBUG_TOOLS}> TZ_DELETE_CODE="${TZ_DELETE_CODE}")

# Achievements screen and top list.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/achievements/AchievementsScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/achievements/AchievementsUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/achievements/AchievementsUIManagerSignIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/achievements/AchievementsUIManagerTopList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TopListReader.cpp
)

# Theatre: the episode shelf, playback, rewarded video, shares and the scene.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/theatre/TheatreScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/theatre/TheatreUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/theatre/TheatreUIManagerPlayback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/theatre/TheatreUIManagerRewards.cpp
)
