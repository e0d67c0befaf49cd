/*
 * Kicks the character once when it enters the trigger. Trigger sets the flag, starts the boot's
 * swing and raises the counters at once, while the Kick routine applies the force shortly after.
 */
#include "hill_objects/hazards/Foot.h"

#include "core/SaveManager.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/common/HillChoices.h"
#include "presentation/SoundManager.h"

void Foot::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (other.gameObject() != nullptr && other.gameObject()->name() == "Wobzel") {
        Trigger();
    }
}

void Foot::Trigger()
{
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    SoundManager::PlaySound("boot-kick");
    if (engine::Transform* boot = transform()->Find("Kick")) {
        engine::Tweens::RotateLocal(boot, 0.0f, SwingTime).SetEase(engine::Ease::OutBack);
    }
    StartRoutine(Kick());
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        ++wobzel->Count(RunCharacter::HitCounter::FootKick);
    }
    HillChoices::RaiseHill2Counter(SaveManager::lifetimeW2_FootKick);
}

engine::Routine Foot::Kick()
{
    co_await engine::WaitGame{KickDelay};
    // Looked up again after the wait, since the character may have gone in the meantime.
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr) {
        co_return;
    }
    wobzel->DetachWobzel();
    if (engine::Rigidbody2D* body = wobzel->Body()) {
        // Clearing the sideways speed makes the kick equally strong for slow and fast arrivals:
        // (12, -4) becomes (0, -4) before the impulse of (-60, 30).
        body->SetVelocity({0.0f, body->velocity().y});
        body->AddForce({-KickLeft, KickUp}, engine::ForceMode2D::Impulse);
    }
}
