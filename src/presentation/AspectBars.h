#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
} // namespace engine

// On a camera: letterboxes or pillarboxes its view to a target aspect by shrinking the viewport. Bars are
// switched off for the whole game (barsEnabled), so every instance switches itself off when it wakes.
class AspectBars : public engine::Cloneable<AspectBars> {
public:
    // Switches off when bars are off; otherwise finds the camera and fits.
    void Awake() override;
    // Refits when the screen size changed.
    void Update() override;

    void SetAspectRatio(engine::Vec2 ratio);
    void SetAspectRatio(float x, float y) { SetAspectRatio(engine::Vec2(x, y)); }
    // Takes the current screen's aspect as the target, which removes the bars.
    void SetAspectRatioToScreen();
    // Reads the screen size and refits.
    void UpdateScreenRatio();
    // Recomputes the target ratio and refits; a warning and no change when it is not positive.
    void UpdateRatioCalc();
    // Shrinks the camera's viewport to the target aspect.
    void SetViewportRatio();

    std::string ClassName() const override { return "AspectBars"; }

    // Class-level switch for every bar; off, and nothing sets it.
    static bool barsEnabled;

    engine::Vec2 aspectRatio{16.0f, 9.0f};
    bool verticalBars = true;
    bool horizontalBars = false;
    // Clears the screen to barColor before the camera draws (needs a render hook; bars are off).
    bool shouldClear = true;
    engine::Color barColor = engine::Color::Black();
    bool autoRefitToScreen = true;

    engine::Handle<engine::Camera> cam;
    float ratioCalc = 0.0f;
    float screenRatioCalc = 0.0f;
    int curScreenWidth = 0;
    int curScreenHeight = 0;
};
