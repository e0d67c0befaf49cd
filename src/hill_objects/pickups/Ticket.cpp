/*
 * Turns a waiting ticket into a collected one. Range, a trigger, a collision or the end of the
 * magnet's pull each lead to Collected, where isTriggered lets only the first call through. From
 * there tween callbacks carry control: the end of the growth starts the shrinking, and the end of
 * the shrinking destroys the object. The callbacks hold handles, not raw pointers, because the
 * ticket may be gone when they run.
 */
#include "hill_objects/pickups/Ticket.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/pickups/PickupPull.h"

namespace {

// The flourish: the starburst turns half round while both grow to twice their size, then they shrink.
constexpr float BurstTurn = 180.0f;
// Lasts as long as the burst is visible: 0.3 s of growth, 0.4 s of delay and 0.29 s of shrinking
// make 0.99 s, so it turns until it vanishes.
constexpr float BurstTurnSeconds = 0.99f;
constexpr float GrowScale = 2.0f;
constexpr float GrowSeconds = 0.3f;
constexpr float BurstShrinkDelay = 0.4f;
constexpr float BurstShrinkSeconds = 0.29f;
// Counted from the end of the growth, so the ticket goes 0.3 + 0.5 + 0.2 = 1.0 s after collection,
// just after the burst has finished at 0.99 s.
constexpr float TicketShrinkDelay = 0.5f;
constexpr float TicketShrinkSeconds = 0.2f;

} // namespace

void Ticket::Update()
{
    if (isTriggered) {
        return;
    }
    const std::optional<PickupPull::Sight> sight = PickupPull::Look(*transform(), PickupPull::Magnet::Ticket);
    if (!sight) {
        return;
    }
    if (sight->distance <= maxRange) {
        Collected();
    }
    if (sight->InMagnet() && !isMagnetized) {
        isMagnetized = true;
        StartRoutine(Attract());
    }
}

void Ticket::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (PickupPull::IsWobzel(other.gameObject())) {
        Collected();
    }
}

void Ticket::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (PickupPull::IsWobzel(collision.gameObject)) {
        Collected();
    }
}

engine::Routine Ticket::Attract()
{
    engine::Handle<Ticket> self = this;
    return PickupPull::Pull(*this, false, WobzelPos, [self] {
        if (Ticket* pickup = self.Get()) {
            pickup->Collected();
        }
    });
}

void Ticket::Collected()
{
    if (isTriggered) {
        return;
    }
    isMagnetized = false;
    // Set before the character is told, so a further touch during that call or the flourish cannot
    // collect the ticket twice.
    isTriggered = true;
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->CollectTicket();
    }
    engine::Transform* burst = starburst.Get();
    if (burst == nullptr) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    engine::Tweens::RotateLocal(burst, BurstTurn, BurstTurnSeconds, engine::RotateMode::Beyond360)
        .SetRelative();
    engine::Tweens::Scale(burst, GrowScale, GrowSeconds);
    engine::Handle<Ticket> self = this;
    engine::Tweens::Scale(transform(), GrowScale, GrowSeconds).OnComplete([self] {
        if (Ticket* ticket = self.Get()) {
            ticket->FinishCollectAnimation();
        }
    });
}

void Ticket::FinishCollectAnimation()
{
    if (engine::Transform* burst = starburst.Get()) {
        engine::Tweens::Scale(burst, 0.0f, BurstShrinkSeconds).SetDelay(BurstShrinkDelay);
    }
    engine::Handle<engine::GameObject> self = gameObject();
    engine::Tweens::Scale(transform(), 0.0f, TicketShrinkSeconds)
        .SetDelay(TicketShrinkDelay)
        .OnComplete([self] {
            if (engine::GameObject* ticket = self.Get()) {
                engine::Engine::Current().Destroy(ticket);
            }
        });
}
