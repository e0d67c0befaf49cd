#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class HingeJoint2D;
} // namespace engine

class Slug;

// Frees one hinge of the rescue slug while the slug crawls and locks it within its limits at rest, so
// the resting body holds its pose. On a hinge of the "RescueSlug" template.
class LockRotation : public engine::Cloneable<LockRotation> {
public:
    // Switches the hinge's limits off.
    void Awake() override;
    void Update() override;

    // Sets the limits for the mover's state.
    void Apply();

    // The part the hinge holds (kept with the template; nothing reads it).
    engine::Handle<engine::GameObject> otherObject;
    engine::Handle<Slug> slug;
    // The hinge; the one on its object when unset.
    engine::Handle<engine::HingeJoint2D> hinge;
};
