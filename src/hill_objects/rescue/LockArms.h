#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/scene/Component.h"

class Slug;

// Lets one leg of the rescue slug swing within its hinge's range while the slug crawls and holds it
// straight (limits 0, 0) at rest. On a leg of the "RescueSlug" template.
class LockArms : public engine::Cloneable<LockArms> {
public:
    // Records the hinge's own range as `min`, `max`.
    void Awake() override;
    void Update() override;

    // Sets the limits for the mover's state.
    void Apply();

    engine::Handle<Slug> slug;
    // The leg's hinge; the one on its object when unset.
    engine::Handle<engine::HingeJoint2D> hinge;
    // The limits last set.
    engine::JointAngleLimits2D joint;
    // The swing range while moving, degrees.
    float min = 0.0f;
    float max = 0.0f;
};
