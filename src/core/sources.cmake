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
