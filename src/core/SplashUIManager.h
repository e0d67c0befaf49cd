#pragma once

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
}

// The splash scene's manager: when the app starts it sets the frame rate, keeps the screen awake,
// records the screen size and picks the rendering quality. It lives with the first scene.
class SplashUIManager : public engine::Component {
public:
    // 60 frames per second, no screen sleep, screen size (longer side first) and quality level.
    void Start() override;

    // Longest and shortest screen sides (pixels) up to which the low quality level is used.
    static constexpr int LowResLongSide = 1024;
    static constexpr int LowResShortSide = 768;

    // The splash scene's 2D camera; its target size is the screen size recorded.
    engine::Handle<engine::Camera> cam;
};
