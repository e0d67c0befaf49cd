target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/DeathWheel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeathWheelTemplate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndButtonMaker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndScreenManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EndScreenScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerBeans.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerButtons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerEnd.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerHighscore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerHooks.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerRescue.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerRewards.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerTutorial.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameUIManagerWheel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InitialScrollBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PedalAnimator.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueScreen.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RescueScreenTemplate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunHudScene.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BadgeCounters.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TutorialProgress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VideoBonus.cpp
)

# The run screen's debug back key follows the same build switch as the title's and the store's debug taps.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(tz_run_debug_default ON)
else()
    set(tz_run_debug_default OFF)
endif()
option(TZ_DEBUG_TOOLS "Title debug taps (progress wipe code, tutorial reset)" ${tz_run_debug_default})
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/GameUIManager.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    TZ_DEBUG_TOOLS=$<BOOL:${TZ_DEBUG_TOOLS}>)
