#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody2D;
}

// A pole body that gives way: whatever touches it (but another such pole) pushes it with `force`, as a
// continuous force for the coming step. Needs a 2D body on its object.
class PowerPoles : public engine::Cloneable<PowerPoles> {
public:
    // Takes its body.
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The push of a touch, world units (a force, not an impulse).
    engine::Vec2 force;
    engine::Handle<engine::Rigidbody2D> body;
    engine::Handle<PowerPoles> pole;
};
