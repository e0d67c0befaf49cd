target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/ButtonUpDown.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CooldownTimer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HatItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PulseItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreBadgeCounter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreEconomyTable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreLocalization.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StarParticles.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasCore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasCoreFlows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasCoreItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasItemShirt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasManagerPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasShine.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasSidePanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreCanvasSidePanelMotion.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctions.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesGameBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFeaturedPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreHatGrid.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StorePager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsDress.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsEquip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsHatGift.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsHats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsOwnership.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsPurchases.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreItemSpriteReference.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StorePromoVideo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreSafeArea.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreScenes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreScreenParts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreScreenTemplates.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreScreenTemplatesFeatured.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StoreTextShadow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesBarHandle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesCanvasTemplate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesPopup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesPosterScaleItem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesScrollHandle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesTextShadow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesToggle.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesView_Entered.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesView_Rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesView_SignUp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/sweepstakes/SweepstakesView_Winner.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelDemoContainer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelDollStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelEffectDemo.cpp
)

# The store's hidden progress reset is built in only where the title's debug taps are (debug builds);
# its seven key numbers are a build setting. The switch is the title's (meta/sources.cmake, read later).
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(tz_store_debug_default ON)
else()
    set(tz_store_debug_default OFF)
endif()
option(TZ_DEBUG_TOOLS "Title debug taps (progress wipe code, tutorial reset)" ${tz_store_debug_default})
set(TZ_STORE_RESET_KEYS "4,8,15,16,23,42,7" CACHE STRING
    "The store's hidden progress reset: seven key numbers separated by commas")
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/StoreFunctionsPurchases.cpp APPEND PROPERTY COMPILE_DEFINITIONS
    TZ_DEBUG_TOOLS=$<BOOL:${TZ_DEBUG_TOOLS}> TZ_STORE_RESET_KEYS=${TZ_STORE_RESET_KEYS})
