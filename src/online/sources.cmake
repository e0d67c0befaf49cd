target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FirebaseManager.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelFacebook.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelMoreApps_Init.cpp
)
