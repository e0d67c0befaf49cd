#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class CameraAnchor;
} // namespace engine

// On a camera anchor pinned to a left or right screen edge: on screens wider than the desired aspect it
// pushes the anchor inward, growing with the aspect up to offsetPercent of the screen width at the maximum
// aspect and beyond. Centre anchors never move. Follows screen size changes while autoRefitToScreen is on.
class AspectBumper : public engine::Cloneable<AspectBumper> {
public:
    // Switches off when bumpers are off; otherwise finds the anchor and fits.
    void Awake() override;
    // Refits when the screen size changed.
    void Update() override;

    void SetAspectRatio(engine::Vec2 ratio);
    void SetAspectRatio(float x, float y) { SetAspectRatio(engine::Vec2(x, y)); }
    void SetMaxAspectRatio(engine::Vec2 ratio);
    void SetMaxAspectRatio(float x, float y) { SetMaxAspectRatio(engine::Vec2(x, y)); }
    // Takes the current screen's aspect as the one with no offset.
    void SetAspectRatioToScreen();
    // Takes the current screen's aspect as the one with the full offset.
    // Kept: an operation callers may use, though nothing calls it yet.
    void SetMaxAspectRatioToScreen();
    // Full offset as a share of the screen width (0.07 for 7 %).
    // Kept: an operation callers may use, though nothing calls it yet.
    void SetOffsetPercent(float percent);
    // Reads the screen size and refits.
    void UpdateScreenRatio();
    // Recomputes both aspect ratios and refits; a warning and no change when one is not positive.
    void UpdateRatioCalc();
    // Sets the anchor's horizontal pixel offset for the current ratios.
    void SetBumper();

    // Class-level switch for every bumper.
    static bool bumperEnabled;

    engine::Vec2 aspectRatio{16.0f, 9.0f};
    engine::Vec2 maxOffsetAspectRatio{18.5f, 9.0f};
    float offsetPercent = 0.07f;
    bool autoRefitToScreen = true;

    float ratioCalc = 0.0f;
    float maxRatioCalc = 0.0f;
    float screenRatioCalc = 0.0f;
    int curScreenWidth = 0;
    int curScreenHeight = 0;
    engine::Handle<engine::CameraAnchor> anchor;
    // The last offset set, in pixels.
    float offset = 0.0f;
};
