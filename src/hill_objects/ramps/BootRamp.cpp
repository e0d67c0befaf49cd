/*
 * Answers the first touch with a boot swing, and applies the impulse to the touching body when the
 * swing completes, or immediately if there is no boot. The launch flags do not wait for the swing.
 */
#include "hill_objects/ramps/BootRamp.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"

namespace {

constexpr float KickTurn = 90.0f;

} // namespace

void BootRamp::Start()
{
    rampTrigger = GetComponent<engine::Collider2D>();
}

void BootRamp::OnTriggerEnter2D(engine::Collider2D& other)
{
    const std::string& name = other.gameObject()->name();
    if (isTriggered || (name != "Wobzel" && name != "Bike")) {
        return;
    }
    // The kick comes kickDuration later, so the body is held by handle and the force copied: the
    // callback needs neither the ramp nor a body that still exists.
    engine::Handle<engine::Rigidbody2D> kicked = other.attachedRigidbody();
    const engine::Vec2 kick = kickForce;
    auto doKick = [kicked, kick] {
        if (engine::Rigidbody2D* body = kicked.Get()) {
            body->AddForce(kick, engine::ForceMode2D::Impulse);
        }
    };
    if (engine::GameObject* boot = bootObject.Get()) {
        // The turn is relative: a boot standing at 30 degrees ends at 120.
        engine::Tweens::RotateLocal(boot->transform(), KickTurn, kickDuration, engine::RotateMode::Beyond360)
            .SetRelative()
            .OnComplete(doKick);
    } else {
        doKick();
    }
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->RunFlag(RunCharacter::Flag::Launched) = true;
        wobzel->RunFlag(RunCharacter::Flag::RampLaunched) = true;
    }
    isTriggered = true;
    if (engine::Collider2D* trigger = rampTrigger.Get()) {
        trigger->SetEnabled(false);
    }
}
