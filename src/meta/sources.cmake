target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AchievementFunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetaTemplates.cpp
)
# Achievements screen and top list.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsUIManagerSignIn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementsUIManagerTopList.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TopListReader.cpp
)
