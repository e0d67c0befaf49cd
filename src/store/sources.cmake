target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctions.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/SweepstakesController.cpp
)
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsOwnership.cpp
)
