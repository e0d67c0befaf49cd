/*
 * Sets the manager's asteroid hit count back to zero.
 */
#include "run_ui/GameUIManager.h"

void GameUIManager::DebugResetAsteroidHit()
{
    asteroidHitCount = 0;
}
