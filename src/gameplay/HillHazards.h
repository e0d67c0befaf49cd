#pragma once

#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class Rigidbody2D;
} // namespace engine

// The hazards of the hill as the run's own classes see them: the hill pools, parks, re-centres and
// arms them, the character triggers them by touch. Each is the component base of the hill objects of
// one kind, so the run needs none of their classes; a typed lookup of one costs what a lookup of the
// object's own class does.

// A spike hazard ("Spike", "SpikeFence"), pooled by the hill.
class SpikeHazard : public engine::Component {
public:
    // The spike's hurting collider (nullptr: none); the hill switches it off when it parks the spike.
    virtual engine::Collider2D* SpikeCollider() const = 0;
    // Shows one of its spikes at random and switches the hurting collider on; the hill calls it on every
    // spike it places, new or reused.
    virtual void SetRandomSpike() = 0;
};

// A worm, pooled by the hill.
class WormHazard : public engine::Component {
public:
    // Faces the worm left or right at random and makes it ready to spawn again.
    virtual void InitWorm() = 0;
};

// A man-bear, pooled by the hill.
class ManBearHazard : public engine::Component {
public:
    // True once the bear was set off.
    virtual bool IsTriggered() const = 0;
    // Starts resetting a set-off bear that fell out of the hill's window.
    virtual void Untrigger() = 0;
    // Takes the head's placed pose as its rest pose (after the hill placed a pooled bear).
    virtual void SetHeadStart() = 0;
};

// An eye stick: the hill deletes one out of its window.
class EyeStickHazard : public engine::Component {};

// The eye of an eye stick, knocked off by the character's touch or its fart.
class EyeStickEyePart : public engine::Component {
public:
    // Knocks the eye down once, with its sound when `playSound`.
    virtual void Trigger(bool playSound) = 0;
};

// The little car that honks when the character hits it.
class CarDriveHazard : public engine::Component {
public:
    // Counts the character's car hit, once per car.
    virtual void TriggerHit() = 0;
};

// The eyeball creature that bounces the character.
class EyeballDudeHazard : public engine::Component {
public:
    // Bounces the character, once until it resets.
    virtual void Trigger() = 0;
};

// A sky meteorite of the sky band, flung away by the character's asteroid cream.
class SkyMeteor : public engine::Component {
public:
    // Flings the meteorite away spinning; its first fling uses one of the character's cream charges.
    virtual void Fling(engine::Rigidbody2D& source) = 0;
    // A new spin speed and no motion (the sky band recycles the meteorite).
    virtual void ResetSpeed() = 0;
    // Its collider back on, its body asleep with its resting drag, and no longer bumped.
    virtual void ResetCollider() = 0;

    // The meteorite was knocked out of its place and flies freely; the sky band leaves its height alone.
    bool isBumped = false;
};

// A jellyfish on its flight path, moved along when the hill re-centres the world.
class JellyfishDrift : public engine::Component {
public:
    // Moves the rest of a running flight by (x, y, z); nothing without one.
    virtual void OffsetMoveFromCurrentPosition(float x, float y, float z) = 0;
};

// A start explosive under the start ramp.
class StartCharge : public engine::Component {
public:
    // The launch power the charge multiplies the character's launch by (the hill sets it right after
    // placing the charge, from the saved explosive level).
    virtual void SetPowerMultiplier(float power) = 0;
};
