#pragma once

#include "engine/scene/EngineService.h"

// Puts the ad wrapper into the frame: the service's queued events reach the wrapper's handlers in the
// platform pump, and every app pause and resume is passed to the service. Created by
// QuarvelAdsManager::Setup.
class QuarvelAdsUpdater : public engine::EngineService {
public:
    void OnPlatformPump() override;
    void OnApplicationPause(bool paused) override;
};
