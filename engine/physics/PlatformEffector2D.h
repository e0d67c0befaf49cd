#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Makes the colliders on its object that are used by an effector one-way: a collider touching the
// surface from inside the arc (centred on the object's up, turned by the rotational offset) is
// stopped; one arriving from outside passes through. The verdict is taken when the two colliders
// start touching and holds until they part.
class PlatformEffector2D final : public Cloneable<PlatformEffector2D> {
public:
    // Full width of the solid arc, degrees (0..360).
    float surfaceArc = 180.0f;
    // Turns the arc counter-clockwise, degrees.
    float rotationalOffset = 0.0f;
    // When on, only colliders on layers in colliderMask are one-way; the rest always collide.
    bool useColliderMask = true;
    uint32_t colliderMask = 0xffffffffu;

    // True when a contact whose normal (world space, pointing from the platform to the other
    // collider) lies within the arc of a platform turned by platformAngle degrees.
    static bool IsSolidFrom(Vec2 normal, float platformAngle, float surfaceArc, float rotationalOffset);
    // Whether a collider on this layer arriving along this normal is stopped.
    bool Stops(Vec2 normal, int otherLayer) const;
};

} // namespace engine
