#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

// A boot that kicks the rider: when the character or the bike enters its trigger, once, the boot swings
// a quarter turn and kicks what entered; the run counts as launched at once.
class BootRamp : public engine::Cloneable<BootRamp> {
public:
    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    engine::Handle<engine::GameObject> bootObject;
    // The kick's impulse (the template sets it).
    engine::Vec2 kickForce;
    engine::Handle<engine::Collider2D> rampTrigger;
    bool isTriggered = false;
    float kickDuration = 0.1f;
};
