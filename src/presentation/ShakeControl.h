#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

// A source of shake offsets: after DoShake, every frame draws a new random offset in x and y within the
// intensity until the shake's time runs out. ShakeSync components apply it to transforms.
class ShakeControl : public engine::Cloneable<ShakeControl> {
public:
    // Draws the next offset while a shake runs.
    void Update() override;

    // Shakes for `duration` seconds at up to `intensity` units per axis, from the next frame on.
    void DoShake(float duration, float intensity);
    // Ends the shake at once.
    void StopShake();
    engine::Vec3 GetCurOffset() const { return shakeOffset; }

    engine::Vec3 shakeOffset;
    float shakeTimer = 0.0f;
    float shakeIntensity = 0.0f;
};
