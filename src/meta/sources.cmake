target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AchievementFunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AchievementManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MetaTemplates.cpp
)
