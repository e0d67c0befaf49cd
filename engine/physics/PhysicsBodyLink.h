#pragma once

#include <cstddef>
#include <cstdint>

class b2Body;

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// Ties one physics body to the object whose transform it follows. Owned by the rigidbody or by a
// collider that has no rigidbody above it (such a collider gets its own static body).
struct PhysicsBodyLink {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Collider2D* ownerCollider = nullptr;
    // Transform change stamp the body was last placed from.
    uint64_t stamp = 0;
    // Pose at the start of the current step (kinematic bodies write back only what they moved).
    float stepStartX = 0.0f;
    float stepStartY = 0.0f;
    float stepStartAngle = 0.0f; // radians
    // Index in the world's list of links while it is there.
    size_t slot = SIZE_MAX;
    // Index in the world's list of links with a rigidbody.
    size_t movingSlot = SIZE_MAX;
    // Index in the world's list of bodies placed at every step (kinematic ones, and those with a
    // frozen axis), while it is there.
    size_t everyStepSlot = SIZE_MAX;
    // In the world's list of bodies to look at again at the next step (new, brought back, or with
    // other drag, type or constraints).
    bool pendingListed = false;
    // Picked for the coming step's placing (set and cleared within one step).
    bool syncMarked = false;
};

} // namespace engine
