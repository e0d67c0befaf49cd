#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

// The trampoline ("Trampoline", on hill 2): every touch of its trigger bounces what touched it up, a
// bike by `bounceForce`, the character by a quarter of it, a wheel by pushing its bike; each bounce
// sounds, and the first one counts for the character's trampoline achievements.
class TrampRamp : public engine::Cloneable<TrampRamp> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Upward impulse given to a bike (the template sets it).
    float bounceForce = 0.0f;
    bool hasBounced = false;
    // The character takes this share of the bounce.
    static constexpr float WobzelShare = 0.25f;
};
