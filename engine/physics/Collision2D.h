#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

// One point of a contact, in world space.
struct ContactPoint2D {
    Vec2 point;
    // Points from the other collider towards the receiving one.
    Vec2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
};

// What a collision handler receives. Pointers are valid for the handler's duration only; keep
// handles if anything is needed later.
class Collision2D {
public:
    // The other collider, its body (nullptr for one without a body) and its object.
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    // The receiving side's collider and body.
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // Velocity of the other body relative to the receiving one (a missing body counts as still),
    // taken when the touch began for an enter and after the step otherwise.
    Vec2 relativeVelocity;
    // Empty for an exit.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
};

} // namespace engine
