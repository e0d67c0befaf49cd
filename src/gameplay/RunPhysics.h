#pragma once

#include "engine/base/Math.h"

namespace engine {
class PhysicsWorld;
}

// The run's physics tuning in one place: gravity, the character's mass and the named object layers
// of the drop. The character's throws are impulses (a bean boost 15 plus the atomic upgrade's share,
// a stump or trash-can launch 30 times the speed per frame, the start explosive 60 times it), so the
// mass decides how fast each throw sends the character and gravity how long it stays up.
class RunPhysics {
public:
    RunPhysics() = delete;

    // World units per second squared. Strong enough that a launch lands within a few views of the
    // ramp and a fall off a big jump reaches the fall clip's speed, 65 units per second.
    static constexpr engine::Vec2 Gravity{0.0f, -30.0f};
    // The character's mass: a bean boost of 15 is a change of speed of 30 units per second, just the
    // rise that starts the air clips; a stump launch at a brisk pedal (0.3 units per frame) leaves at
    // about 18 units per second.
    static constexpr float WobzelMass = 0.5f;

    // Object layers with physics rules of their own.
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr int UILayer = 5;
    static constexpr int WobzelLayer = 8;
    static constexpr int PowerLineLayer = 9;
    static constexpr int SlugLayer = 10;
    static constexpr int HitFollowWallLayer = 11;

    // Sets the gravity and names the layers ("Ignore Raycast", "UI", "Wobzel", "PowerLine", "Slug",
    // "HitFollowWall").
    static void Apply(engine::PhysicsWorld& world);
};
