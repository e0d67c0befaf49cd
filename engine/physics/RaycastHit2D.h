#pragma once

#include "engine/base/Math.h"

namespace engine {

class Collider2D;

// One hit of a ray cast or a query, in world space.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    // Distance from the ray's origin along its direction.
    float distance = 0.0f;
    // Fraction of the cast length (0 when the cast was unlimited).
    float fraction = 0.0f;

    explicit operator bool() const { return collider != nullptr; }
};

} // namespace engine
