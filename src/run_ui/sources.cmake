target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerBeans.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerButtons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerHooks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerTutorial.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PedalAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunHudScene.cpp
)
