#pragma once

#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Camera;
class RenderDevice;
} // namespace engine

// On a camera: letterboxes or pillarboxes its view to a target aspect by shrinking the viewport, and
// paints the bars in barColor before the camera draws. It prefers the sprite toolkit's camera of its
// object (a camera marked with UICamera, whose anchors then follow the narrowed view) and otherwise takes
// the plain camera. Bars are switched off for the whole game (barsEnabled), so every instance switches
// itself off when it wakes.
class AspectBars : public engine::Cloneable<AspectBars> {
public:
    // Switches off when bars are off; otherwise finds the camera and fits.
    void Awake() override;
    // Paints the bars before the camera draws (with shouldClear).
    void OnEnable() override;
    void OnDisable() override;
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

    // Class-level switch for every bar; off, and nothing sets it.
    static bool barsEnabled;

    engine::Vec2 aspectRatio{16.0f, 9.0f};
    bool verticalBars = true;
    bool horizontalBars = false;
    // Clears the whole screen to barColor before the camera draws.
    bool shouldClear = true;
    engine::Color barColor = engine::Color::Black();
    bool autoRefitToScreen = true;

    // The camera fitted: the toolkit camera of the object when it has one, else its plain camera.
    engine::Handle<engine::Camera> cam;
    // True when cam is the sprite toolkit's camera (marked with UICamera).
    bool toolkitCamera = false;
    float ratioCalc = 0.0f;
    float screenRatioCalc = 0.0f;
    int curScreenWidth = 0;
    int curScreenHeight = 0;

private:
    void PaintBars(engine::RenderDevice& device) const;

    engine::Handle<engine::Camera> hooked;
    engine::EventToken hook = 0;
};
