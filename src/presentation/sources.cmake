target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Localizer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelLocalization.cpp
)
