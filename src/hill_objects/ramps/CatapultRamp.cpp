/*
 * Runs a throw in two stages. The first fitting collision starts the arm's delayed swing and hangs
 * the character's ride, if attached, under the catapult so that it moves along. When the swing
 * completes, FinishCatapult starts the flick, gives the ride its former parent back and applies
 * the impulses. The stages share `attachedParent`, and `isTriggered` keeps later contacts from
 * starting a second throw.
 */
#include "hill_objects/ramps/CatapultRamp.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"

namespace {

// The arm turns -75 and then -15, together -90 relative to the catapult. The catapult turns -45
// during the flick, so an arm that is its child ends -135 from where it began.
constexpr float SwingTurn = -75.0f;
constexpr float SwingTime = 0.25f;
constexpr float SwingDelay = 0.1f;
constexpr float FlickTurn = -15.0f;
constexpr float CatapultTurn = -45.0f;
constexpr float FlickTime = 0.075f;

} // namespace

void CatapultRamp::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (isTriggered || collision.gameObject == nullptr) {
        return;
    }
    const std::string& name = collision.gameObject->name();
    // A wheel counts by part of its name, so "Wheel-Front" matches as well as "Wheel-Back".
    if (name != "Wobzel" && name != "Bike" && name.find("Wheel") == std::string::npos) {
        return;
    }
    isTriggered = true;
    engine::Handle<CatapultRamp> self = this;
    if (engine::Transform* arm = throwingArm.Get()) {
        engine::Tweens::RotateLocal(arm, SwingTurn, SwingTime, engine::RotateMode::Beyond360)
            .SetRelative()
            .SetDelay(SwingDelay)
            .SetEase(engine::Ease::InSine)
            .OnComplete([self] {
                if (CatapultRamp* catapult = self.Get()) {
                    catapult->FinishCatapult();
                }
            });
    } else {
        FinishCatapult();
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    engine::GameObject* ride = wobzel != nullptr && wobzel->IsAttached() ? wobzel->LastAttached() : nullptr;
    if (ride != nullptr) {
        attachedParent = ride->transform()->parent();
        ride->transform()->SetParent(transform(), true);
    }
}

void CatapultRamp::FinishCatapult()
{
    if (engine::Transform* arm = throwingArm.Get()) {
        engine::Tweens::RotateLocal(arm, FlickTurn, FlickTime, engine::RotateMode::Beyond360)
            .SetRelative()
            .SetEase(engine::Ease::OutSine);
    }
    engine::Tweens::RotateLocal(transform(), CatapultTurn, FlickTime, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::Linear);
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr) {
        return;
    }
    engine::GameObject* ride = wobzel->IsAttached() ? wobzel->LastAttached() : nullptr;
    if (ride != nullptr) {
        // The ride leaves the catapult before the -45 turn plays out; still a child, it would be
        // swung round with it.
        ride->transform()->SetParent(attachedParent.Get(), true);
        if (auto* body = ride->GetComponent<engine::Rigidbody2D>()) {
            body->AddForce(throwForce, engine::ForceMode2D::Impulse);
        }
    }
    // Ride and character are separate bodies and each gets the full impulse. The speed gained is
    // impulse over mass: 75 on a mass of 5 adds 15 units per second.
    if (engine::Rigidbody2D* body = wobzel->Body()) {
        body->AddForce(throwForce, engine::ForceMode2D::Impulse);
    }
    wobzel->RunFlag(RunCharacter::Flag::Launched) = true;
    wobzel->RunFlag(RunCharacter::Flag::RampLaunched) = true;
}
