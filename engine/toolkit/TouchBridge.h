#pragma once

#include "engine/scene/EngineService.h"

namespace engine {

// Hands the primary touch of the input system to the toolkit's tappable items each frame, in the
// platform pump right after input is read (create it after the input system).
class TouchBridge : public EngineService {
public:
    TouchBridge();
    void OnPlatformPump() override;

private:
    bool wasHeld = false;
};

} // namespace engine
