#include "core/LoadingController.h"
#include "engine/scene/Engine.h"
#include "run_ui/GameUIManager.h"

// The death wheel, the rescue offer, the end screen, the best-score panel and the rewarded videos are
// screens of their own; until they are built the run passes them by.

void GameUIManager::ShowDeathWheel() {}

void GameUIManager::HideDeathWheel() {}

void GameUIManager::ShowRescueScreen() {}

void GameUIManager::HideRescueScreen() {}

void GameUIManager::ShowEndScreen(float delay)
{
    StartRoutine(RestartAfter(delay));
}

engine::Routine GameUIManager::RestartAfter(float delay)
{
    co_await engine::WaitGame{delay};
    RestartRun();
}

void GameUIManager::HideVideoScreen() {}

void GameUIManager::SubmitScore() {}

void GameUIManager::HideHighscore() {}

void GameUIManager::ShareEnd() {}

void GameUIManager::ShareScore() {}

void GameUIManager::ShowRewardedAd() {}

void GameUIManager::CheckAdCacheTimer() {}
