#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {

// Pushes every rigidbody whose collider overlaps the effector-used trigger colliders on this
// object, each fixed step, with a force of forceMagnitude along forceAngle degrees (in world
// space, or in this object's space when useGlobalAngle is off).
class AreaEffector2D final : public Cloneable<AreaEffector2D> {
public:
    void OnEnable() override;
    void OnDisable() override;

    float forceAngle = 0.0f;
    float forceMagnitude = 0.0f;
    bool useGlobalAngle = false;
    // When on, only bodies whose collider layer is in colliderMask are pushed.
    bool useColliderMask = true;
    uint32_t colliderMask = 0xffffffffu;

    // Applies this step's push (called by the world before it steps).
    void ApplyForces();

private:
    bool registered = false;
};

} // namespace engine
