#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// The start ramp of sticks and a tire ("RampStickTire"): when the bike or the character reaches its
// trigger it falls apart once, its solid shape switched off, the tire rolling off forward and spinning,
// the sticks falling back. The bike's wheel marks the launch by the ramp's name.
class StickTireRamp : public engine::Cloneable<StickTireRamp> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The ramp's solid shape.
    engine::Handle<engine::Component> baseRamp;
    // The sticks and the tire, held still until the ramp falls apart.
    std::vector<engine::Handle<engine::Rigidbody2D>> rampParts;
    bool isTriggered = false;
    float fallApartForce = 7.5f;

    void FallApart();
};
