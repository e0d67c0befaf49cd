#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Applies a steady force (world axes), a relative force (the body's axes) and a torque to the
// rigidbody on its object every fixed step while enabled.
class ConstantForce2D final : public Cloneable<ConstantForce2D> {
public:
    void FixedUpdate() override;

    Vec2 force;
    Vec2 relativeForce;
    float torque = 0.0f;
};

} // namespace engine
