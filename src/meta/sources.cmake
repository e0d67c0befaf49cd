target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AchievementEconomyTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementFunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementLocalization.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetaTemplates.cpp
)

# Airstrike foundations: the local save file, the in-app notification layer, rows, groups and buttons.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeSaveManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeNotifications.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeNotificationCanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeFriend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeFart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeStarCounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ButtonItem.cpp
)

# Airstrike screen: the machine, its views and panels, the lists, sending, and the scene.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeCanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeCanvasLists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeCanvasSend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikePayment.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeCanvasViews.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeSceneRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeSnapshot.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AirstrikeText.cpp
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
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsUIManagerSignIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsUIManagerTopList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TopListReader.cpp
)

# Theatre: the episode shelf, playback, rewarded video, shares and the scene.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TheatreScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TheatreUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TheatreUIManagerPlayback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TheatreUIManagerRewards.cpp
)
