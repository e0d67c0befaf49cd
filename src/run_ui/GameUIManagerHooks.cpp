#include "run_ui/GameUIManager.h"

// The death wheel, the rescue offer and the rewarded videos are screens of their own; until they are
// built the run passes them by.

void GameUIManager::ShowDeathWheel() {}

void GameUIManager::HideDeathWheel() {}

void GameUIManager::ShowRescueScreen() {}

void GameUIManager::HideRescueScreen() {}

void GameUIManager::ShowRewardedAd() {}

void GameUIManager::CheckAdCacheTimer() {}

void GameUIManager::DebugResetAsteroidHit()
{
    asteroidHitCount = 0;
}
