#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
class Transform;
} // namespace engine

// A catapult that throws the rider: the first touch by the character, the bike or a wheel swings its
// arm (carrying the ride with it), then flicks the arm and the whole catapult and throws ride and
// character by `throwForce`, the run counting as launched.
class CatapultRamp : public engine::Cloneable<CatapultRamp> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    engine::Handle<engine::Transform> throwingArm;
    bool isTriggered = false;
    // Where the ride belonged before the throw.
    engine::Handle<engine::Transform> attachedParent;
    engine::Vec2 throwForce{75.0f, 0.0f};

    // The flick at the end of the swing, and the throw.
    void FinishCatapult();
};
