#pragma once

#include "engine/base/Math.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// What stars and tickets share in being picked up: the distance to the character in the plane, the
// test for the character's collider, and one frame of a magnet's pull, which closes a share of the gap
// that grows by 5 a second, so the pickup arrives once 0.2 s of frames have passed.
class PickupPull {
public:
    PickupPull() = delete;

    // Growth of the pulled share per second.
    static constexpr float Rate = 5.0f;

    // Distance between two points in x and y.
    static float PlaneDistance(engine::Vec3 a, engine::Vec3 b);
    // The object is the character's (named "Wobzel").
    static bool IsWobzel(const engine::GameObject* object);
    // One frame of the pull on `pickup`: `progress` grows by the frame time times `Rate` and the pickup
    // moves that share (at most all) of the way to the character, keeping its depth. Returns the target
    // (the character's position at the pickup's depth); nothing moves without a character.
    static engine::Vec3 Step(engine::Transform& pickup, float& progress);
};
