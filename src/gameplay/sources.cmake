target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/CloudManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DecorationStats.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FollowTarget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FollowWall.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameplayScenes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameplayScenesHill.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameplayScenesRide.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameplayScenesWobzel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemSwitchDebugCheck.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ItemSwitches.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MagnetOverride.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrain.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainChunk.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainCleanup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainDecorations.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainFactory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainPlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainSpawn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainStars.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainStart.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ProceduralTerrainUpkeep.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordFlag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RunPhysics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SpecialFartControl.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SwipeGesture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Wobzel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelAchievements.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelAnimation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelBean.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelContacts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelControls.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelGameOver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelHat.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelPortal.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelRiding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WobzelRunEnd.cpp
)

# The fart effects' templates, copied by the effect control of the character and the store's figure.
target_sources(game PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/FartEffectTemplates.cpp
)
