#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

// Leans its object with the device's tilt and slowly re-centres: the accelerometer's offset from the
// reading taken as level pushes the object off its rest place, and holding the device still near there
// makes the current reading the new level. The level is kept in the preferences "anchorX" and "anchorY".
class TiltParallax : public engine::Cloneable<TiltParallax> {
public:
    // Reads the level from the preferences.
    void OnEnable() override;
    // Takes the rest position.
    void Start() override;
    // Leans toward the tilt and recalibrates.
    void Update() override;
    // Writes the level back to the preferences.
    void OnDisable() override;

    // Units moved per g of tilt.
    float ParallaxAmount = 40.0f;
    // Distance from the target within which the reading becomes the new level.
    float CalibrateThreshold = 0.5f;

    engine::Vec3 StartPos;
    float AnchorX = 0.0f;
    float AnchorY = 0.0f;
    float CalibrateTimer = 0.0f;

    // Seconds the object must stay near its target before recalibrating.
    static constexpr float CalibrateSeconds = 0.1f;
};
