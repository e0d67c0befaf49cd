target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Localizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelLocalization.cpp
)

# Localised text boxes, fonts and sprites.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/LocalizedFontReference.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpriteLocalizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextBoxLocalizer.cpp
)
