#pragma once

#include "engine/scene/EngineService.h"
#include "platform/cloud_save/CloudSave.h"

namespace platform {

// Puts the installed cloud-save facility into the frame: its events are delivered in the platform
// pump, and its local copy is written at pause and quit. Created once by the app with
// Engine::Current().Service<CloudSaveService>().
class CloudSaveService : public engine::EngineService {
public:
    void OnPlatformPump() override { CloudSave::Get().Pump(); }
    void OnApplicationPause(bool paused) override
    {
        if (paused) {
            CloudSave::Get().Flush();
        }
    }
    void OnApplicationQuit() override { CloudSave::Get().Flush(); }
};

} // namespace platform
