#pragma once

#include "engine/scene/EngineService.h"
#include "platform/SocialNetwork.h"

namespace platform {

// Puts the installed social network into the frame: its completions run in the platform pump. Created once
// by the app with Engine::Current().Service<SocialNetworkService>().
class SocialNetworkService : public engine::EngineService {
public:
    void OnPlatformPump() override { SocialNetwork::Get().Pump(); }
};

} // namespace platform
