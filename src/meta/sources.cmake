target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AchievementFunctions.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AchievementManager.cpp
)
