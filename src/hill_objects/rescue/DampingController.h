#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class SpringJoint2D;
} // namespace engine

class Slug;

// Softens or stiffens one spring of the rescue slug by the mover's state: its own damping while the
// slug crawls, critical damping (1) at rest so the body settles without wobbling. On a spring of the
// "RescueSlug" template.
class DampingController : public engine::Cloneable<DampingController> {
public:
    // Records the spring's own damping and frequency.
    void Awake() override;
    void Update() override;

    // Sets the damping for the mover's state.
    void Apply();

    engine::Handle<Slug> slug;
    // The spring it controls; the one on its object when unset.
    engine::Handle<engine::SpringJoint2D> spring;
    float startDamping = 0.0f;
    float startFreq = 0.0f;
};
