#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
}

// The small eye (template "Eye"): a little hazard that bursts when the character touches it, pushing
// nearby bodies outward and a free character three times as hard. It goes with its explosion clip. Its
// object carries its collider, renderer and body.
class Eye_Small : public engine::Cloneable<Eye_Small> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    std::string ExplosionTemplate;
    float maxRange = 5.0f;
    float multiplier = 8.0f;
    bool isTriggered = false;
    // The character's push is this many times the others'.
    static constexpr float WobzelFactor = 3.0f;

    // Bursts (once).
    void Trigger();
    // Sound and explosion sprite; the eye goes with the sprite's clip.
    void Explosion();
    void Explode();
};
