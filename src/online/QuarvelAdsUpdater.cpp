/*
 * Forwards the engine's platform pump and pause calls to the static QuarvelAdsManager.
 */
#include "online/QuarvelAdsUpdater.h"

#include "online/QuarvelAdsManager.h"

void QuarvelAdsUpdater::OnPlatformPump()
{
    QuarvelAdsManager::Update();
}

void QuarvelAdsUpdater::OnApplicationPause(bool paused)
{
    QuarvelAdsManager::OnApplicationPause(paused);
}
