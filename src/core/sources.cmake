# Economy table, its loading and its backup writer.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/EconomyExporter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EconomyLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EconomyLoaderRead.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EconomyLoaderTable.cpp
)

# Shared constants, build version, small platform components and the save manager.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BuildVersionData.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeactivateIfNotGamecenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/iOSVersionChecker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerCloudVars.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerCurrency.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerPrefs.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerResets.cpp
)

# Start-up, splash and scene loader.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CoreScenes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EventSystemCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadingController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SaveManagerStartup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SplashAnimation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SplashUIManager.cpp
)

# Shared utilities, analytics wrappers, server time and online state, track gate, small helpers.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsAdjust.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EconomyLoaderTrack.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ImageDataLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ManagerUtilities.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DeviceFeedback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemOwnership.cpp
    ${CMAKE_CURRENT_LIST_DIR}/VehicleAvailability.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AnalyticsEvents.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/OnlineLink.cpp
    ${CMAKE_CURRENT_LIST_DIR}/QuarvelUtilities.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResourceLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextReplaceKeyWithEconomy.cpp
)
