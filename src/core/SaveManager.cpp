/*
 * Holds the starting values of the save manager's device-only static fields, lowers the share
 * cooldowns once a frame and can put the fields back. ResetState repeats the starting values by
 * hand, so a field added or changed in the definitions needs the same edit there.
 */
#include "core/SaveManager.h"

#include "engine/base/Time.h"

SaveManager* SaveManager::instance = nullptr;
std::string SaveManager::randomID;
int SaveManager::currentWorld = 0;
float SaveManager::PosterUnlockDistance = 3000.0f;
bool SaveManager::muteMusic = false;
bool SaveManager::muteSFX = false;
bool SaveManager::muteVibrate = true;
bool SaveManager::replaysOn = true;
float SaveManager::FacebookTimer = 0.0f;
float SaveManager::InstagramTimer = 0.0f;
// The minimum time stands for "no server date yet"; GetDailyDate compares against it.
platform::UtcTime SaveManager::lastRetrievedDate = platform::TimeUtil::MinimumTime();
bool SaveManager::runningTimeUpdate = false;
bool SaveManager::dateFailureReported = false;
bool SaveManager::ranTimeUpdate = false;
std::vector<int> SaveManager::lastStarRuns;
int SaveManager::lastStarAverage = 0;
bool SaveManager::prefsLoaded = false;
bool SaveManager::FirstLoad = true;
bool SaveManager::AutoPlayLatestVideo = false;
bool SaveManager::isFirstDropTutorial = false;
int SaveManager::res_width = 0;
int SaveManager::res_height = 0;
bool SaveManager::lowResMode = false;
bool SaveManager::DebugBuild = false;
bool SaveManager::ForceGenerateRandomID = false;
SaveManager::Services SaveManager::services;
int SaveManager::requestGeneration = 0;
bool SaveManager::dailyScoreChecked = false;

void SaveManager::Update()
{
    TickShareTimers(engine::Time::deltaTime());
}

void SaveManager::ResetState()
{
    ResetStartupState();
    // Only the pointer is dropped; the component itself is not destroyed here.
    instance = nullptr;
    randomID.clear();
    currentWorld = 0;
    PosterUnlockDistance = 3000.0f;
    muteMusic = false;
    muteSFX = false;
    muteVibrate = true;
    replaysOn = true;
    FacebookTimer = 0.0f;
    InstagramTimer = 0.0f;
    lastRetrievedDate = platform::TimeUtil::MinimumTime();
    runningTimeUpdate = false;
    ranTimeUpdate = false;
    dateFailureReported = false;
    lastStarRuns.clear();
    lastStarAverage = 0;
    prefsLoaded = false;
    FirstLoad = true;
    AutoPlayLatestVideo = false;
    isFirstDropTutorial = false;
    res_width = 0;
    res_height = 0;
    lowResMode = false;
    DebugBuild = false;
    ForceGenerateRandomID = false;
    // Empties every service function, so callers must test each one before use. The links are left
    // as they are.
    services = {};
    // Raised and never set back to zero: a pending date request holds the old number, and its
    // answer is ignored once the numbers differ.
    ++requestGeneration;
    dailyScoreChecked = false;
}
