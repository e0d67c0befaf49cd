#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
class SpriteAnimator;
} // namespace engine

// The beach umbrella of hill 2 ("Umbrella"): the character's touch (by collision or trigger) pops it
// open, which ends any ride of the character and throws every body within reach outward, the character
// included; its open canopy (`umbrellaOpenCollider`) then stands in the way. It opens once.
class Umbrella : public engine::Cloneable<Umbrella> {
public:
    void Awake() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // The canopy's collider, off until the umbrella opens.
    engine::Handle<engine::Collider2D> umbrellaOpenCollider;
    bool isTriggered = false;
    engine::Handle<engine::SpriteAnimator> anim;
    // Size of the push on everything within reach.
    float kickForce = 20.0f;
    // The last push's direction (length 1 or 0) and the last body pushed.
    engine::Vec2 direction;
    engine::Handle<engine::Rigidbody2D> objRB;

    // Reach of the push (world units) around the centre of the umbrella's picture, and the delay of
    // the push after the touch (seconds).
    static constexpr float KickRadius = 3.0f;
    static constexpr float KickDelay = 0.1f;

    // Starts the opening once.
    void Trigger();

private:
    void Touched(const engine::GameObject* other);
    engine::Routine Kick();
    // Centre of the umbrella's picture (the first renderer of its tree), or its position without one.
    engine::Vec2 PushCentre() const;
};
