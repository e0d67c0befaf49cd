target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EndButtonMaker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndScreenManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndScreenScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerBeans.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerButtons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerEnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerHighscore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerHooks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerTutorial.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InitialScrollBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PedalAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunHudScene.cpp
)
