/*
 * Kicks the character or its bike once when either enters the trigger. With a boot object the
 * impulse waits until the boot's swing is complete; without one it is applied at once. The
 * character counts as launched from the moment of contact in both cases.
 */
#include "hill_objects/BootRamp.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/RunContext.h"
#include "gameplay/Wobzel.h"
#include "hill_objects/HillObjectTemplates.h"

namespace {

constexpr float KickTurn = 90.0f;

} // namespace

void BootRamp::Start()
{
    rampTrigger = GetComponent<engine::Collider2D>();
}

void BootRamp::RemapReferences(const engine::ObjectRemap& remap)
{
    HillObjectTemplates::Remap(remap, bootObject);
}

void BootRamp::OnTriggerEnter2D(engine::Collider2D& other)
{
    const std::string& name = other.gameObject()->name();
    if (isTriggered || (name != "Wobzel" && name != "Bike")) {
        return;
    }
    // The kick may land well after the contact, so the body is held by handle and looked up again
    // then; the force is copied, so the callback needs nothing from the ramp.
    engine::Handle<engine::Rigidbody2D> kicked = other.attachedRigidbody();
    const engine::Vec2 kick = kickForce;
    auto doKick = [kicked, kick] {
        if (engine::Rigidbody2D* body = kicked.Get()) {
            body->AddForce(kick, engine::ForceMode2D::Impulse);
        }
    };
    if (engine::GameObject* boot = bootObject.Get()) {
        engine::Tweens::RotateLocal(boot->transform(), KickTurn, kickDuration, engine::RotateMode::Beyond360)
            .SetRelative()
            .OnComplete(doKick);
    } else {
        doKick();
    }
    if (Wobzel* wobzel = RunContext::Current().Character()) {
        wobzel->isLaunched = true;
        wobzel->isRampLaunched = true;
    }
    // This flag stops a second contact from queuing another kick, even when the ramp has no
    // collider to switch off.
    isTriggered = true;
    if (engine::Collider2D* trigger = rampTrigger.Get()) {
        trigger->SetEnabled(false);
    }
}
