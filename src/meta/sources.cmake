target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AchievementFunctions.cpp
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
