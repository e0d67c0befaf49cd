/*
 * A star idles until distance, a touch or the end of a magnet pull leads to `Collected`, which
 * credits the character once. From there an unpulled star plays its burst and is killed by the
 * clip's completion, while a pulled one is killed at once. `isTriggered` gates every path, and
 * `TurnOn` clears it so that a pooled star can be used again.
 */
#include "hill_objects/pickups/Star.h"

#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/pickups/PickupPull.h"

void Star::Start()
{
    if (auto* animator = GetComponent<engine::SpriteAnimator>()) {
        animator->PlayFromStart("StarIdle");
    }
    body = GetComponent<engine::Rigidbody2D>();
    rend = GetComponent<engine::Renderer>();
}

void Star::Update()
{
    if (isTriggered) {
        return;
    }
    const std::optional<PickupPull::Sight> sight = PickupPull::Look(*transform(), PickupPull::Magnet::Star);
    if (!sight) {
        return;
    }
    if (sight->distance <= maxRange) {
        Collected();
    }
    // Also in the frame of a range collection: that pull then ends on a collected star.
    if (magnetDelay > 0.0f) {
        // The delay runs down only in frames that get a sight, so a paused run does not use it up.
        magnetDelay -= engine::Time::deltaTime();
    } else if (sight->InMagnet() && !isMagnetized) {
        // Set before the routine starts, so the following frames do not start a second pull.
        isMagnetized = true;
        StartRoutine(Attract());
    }
}

void Star::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (PickupPull::IsWobzel(other.gameObject())) {
        Collected();
    }
}

void Star::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (PickupPull::IsWobzel(collision.gameObject)) {
        Collected();
    }
}

engine::Routine Star::Attract()
{
    // The callback runs frames later, so it holds a handle and does nothing if the star is gone by
    // then.
    engine::Handle<Star> self = this;
    return PickupPull::Pull(*this, true, WobzelPos, [self] {
        if (Star* pickup = self.Get()) {
            pickup->Collected();
        }
    });
}

void Star::Collected()
{
    if (isTriggered) {
        return;
    }
    // Read before the flag is cleared, because it decides below between the burst and immediate
    // removal.
    const bool wasPulled = isMagnetized;
    isMagnetized = false;
    isTriggered = true;
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->CollectStar();
    }
    // Only flung stars have a body. With the collider off and the body kinematic, gravity and
    // contacts no longer move the star during its burst.
    if (engine::Rigidbody2D* rb = body.Get()) {
        if (auto* collider = GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(false);
        }
        rb->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    if (wasPulled) {
        Kill();
        return;
    }
    auto* animator = GetComponent<engine::SpriteAnimator>();
    if (animator == nullptr) {
        return;
    }
    // A pooled star is collected many times; without this flag each collection would add another
    // listener.
    if (!listening) {
        listening = true;
        engine::Handle<Star> self = this;
        animator->animationCompleted.Add(
            [self](engine::SpriteAnimator& source, const engine::SpriteAnimationClip& clip) {
                if (Star* star = self.Get()) {
                    star->AnimComplete(source, clip);
                }
            });
    }
    animator->PlayFromStart("StarExplode");
}

void Star::AnimComplete(engine::SpriteAnimator& /*animator*/, const engine::SpriteAnimationClip& clip)
{
    // The listener hears other clips as well, so only the burst's end may remove the star.
    if (clip.name == "StarExplode") {
        Kill();
    }
}

void Star::Kill()
{
    if (autoCleanup) {
        engine::Engine::Current().Destroy(gameObject());
    } else {
        TurnOff();
    }
}

void Star::TurnOff()
{
    isTriggered = true;
    isMagnetized = false;
    if (engine::Renderer* renderer = rend.Get()) {
        renderer->SetEnabled(false);
        // Recorded as hidden, so `SetHidden(false)` does not bring back a star that is switched
        // off.
        prevRendEnabled = false;
    }
}

void Star::TurnOn()
{
    isTriggered = false;
    // Looked up here as well, since `rend` is otherwise filled only in `Start`, which may not have
    // run yet.
    if (!rend) {
        rend = GetComponent<engine::Renderer>();
    }
    if (engine::Renderer* renderer = rend.Get()) {
        renderer->SetEnabled(true);
        prevRendEnabled = true;
    }
    if (auto* animator = GetComponent<engine::SpriteAnimator>()) {
        animator->PlayFromStart("StarIdle");
    }
}

void Star::SetHidden(bool state)
{
    for (Star* star : engine::Engine::Current().FindObjectsOfType<Star>()) {
        engine::Renderer* renderer = star->GetComponent<engine::Renderer>();
        if (renderer == nullptr) {
            continue;
        }
        if (state) {
            // Hide and show calls must alternate, because each hide overwrites the remembered
            // state with the current one.
            star->prevRendEnabled = renderer->enabled();
            renderer->SetEnabled(false);
        } else {
            renderer->SetEnabled(star->prevRendEnabled);
        }
    }
}
