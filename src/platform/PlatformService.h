#pragma once

#include <functional>
#include <vector>

#include "engine/scene/EngineService.h"

namespace platform {

// Joins the platform layer to the frame: polls the network once per frame in the platform pump,
// runs the other pumps registered by the hosted-service layers, and flushes the preference store
// when the app pauses or quits.
class PlatformService : public engine::EngineService {
public:
    void OnPlatformPump() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Adds a per-frame pump (cloud save, backend, ads) run after the network poll.
    void AddPump(std::function<void()> pump) { pumps.push_back(std::move(pump)); }

private:
    std::vector<std::function<void()>> pumps;
};

} // namespace platform
