#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

class WobzelEffectDemo;

// The holder of the effect demo with its own camera, which it shifts sideways so that the demo view
// sits right on screens of every shape.
class WobzelDemoContainer : public engine::Cloneable<WobzelDemoContainer> {
public:
    // Moves the demo camera by the screen's extra width over 4:3, pulled back on very wide screens.
    void AdjustCameraForScreen();

    // Screen shapes: 4:3, 16:9 and 18.5:9.
    static constexpr float baseRatio = 1.3333334f;
    static constexpr float secondBaseRatio = 1.7777778f;
    static constexpr float maxBaseRatio = 2.0555556f;

    engine::Handle<engine::Camera> demoCam;
    engine::Handle<WobzelEffectDemo> demoEffect;
    // The demo view sits on the right of the screen.
    bool rightSide = false;
};
