/*
 * A touch by the object named "Wobzel" runs a one-time sequence: the default clip plays, and after
 * `KickDelay` the ride is ended, bodies in reach get an impulse, the canopy collider comes on and
 * the sound plays. Both contact callbacks go through `Touched`, which filters by name, and
 * `Trigger` lets only the first touch start the `Kick` routine.
 */
#include "hill_objects/hazards/Umbrella.h"

#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "presentation/SoundManager.h"

namespace {

// Below this distance from the umbrella a body gets no direction and so no push.
constexpr float MinDirectionLength = 0.00001f;

} // namespace

void Umbrella::Awake()
{
    anim = gameObject()->GetComponentInChildren<engine::SpriteAnimator>();
}

void Umbrella::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    Touched(collision.collider != nullptr ? collision.collider->gameObject() : nullptr);
}

void Umbrella::OnTriggerEnter2D(engine::Collider2D& other)
{
    Touched(other.gameObject());
}

void Umbrella::Touched(const engine::GameObject* other)
{
    if (other != nullptr && other->name() == "Wobzel") {
        Trigger();
    }
}

void Umbrella::Trigger()
{
    if (isTriggered) {
        return;
    }
    // Set before the routine starts, so touches during the delay cannot start a second one.
    isTriggered = true;
    StartRoutine(Kick());
}

engine::Routine Umbrella::Kick()
{
    if (engine::SpriteAnimator* animator = anim.Get()) {
        // The id is checked against both ends of the clip list before it is used as an index; out
        // of range means no animation, yet the push still happens.
        if (animator->defaultClipId >= 0 &&
            animator->defaultClipId < static_cast<int>(animator->clips.size())) {
            animator->PlayFromStart(animator->clips[static_cast<size_t>(animator->defaultClipId)].name);
        }
    }
    co_await engine::WaitGame{KickDelay};
    // The ride ends before the overlap query, so the impulses meet the character already detached.
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->DetachWobzel();
    }
    const engine::Vec3 self = transform()->position();
    // Held as handles and resolved again in the loop, where an empty one is skipped.
    std::vector<engine::Handle<engine::Collider2D>> reached;
    for (engine::Collider2D* collider :
         engine::Engine::Current().Service<engine::PhysicsWorld>().OverlapCircleAll(PushCentre(),
                                                                                    KickRadius)) {
        reached.emplace_back(collider);
    }
    for (const auto& handle : reached) {
        engine::Collider2D* collider = handle.Get();
        if (collider == nullptr || collider->gameObject() == gameObject()) {
            continue;
        }
        engine::Rigidbody2D* body = collider->attachedRigidbody();
        if (body == nullptr) {
            continue;
        }
        const engine::Vec3 at = collider->gameObject()->transform()->position();
        // The push points away from the object's own position, while the reach is measured from
        // `PushCentre`. Offset (1.2, 1.6) has length 2 and direction (0.6, 0.8), so a `kickForce`
        // of 20 gives the impulse (12, 16).
        const engine::Vec2 offset{at.x - self.x, at.y - self.y};
        const float length = std::hypot(offset.x, offset.y);
        direction =
            length < MinDirectionLength ? engine::Vec2{} : engine::Vec2{offset.x / length, offset.y / length};
        objRB = body;
        body->AddForce({direction.x * kickForce, direction.y * kickForce}, engine::ForceMode2D::Impulse);
    }
    // Switched on after the query and the pushes, so the canopy plays no part in them.
    if (engine::Collider2D* open = umbrellaOpenCollider.Get()) {
        open->SetEnabled(true);
    }
    SoundManager::PlaySound("umbrella-open");
}

engine::Vec2 Umbrella::PushCentre() const
{
    if (const auto* picture = gameObject()->GetComponentInChildren<engine::Renderer>()) {
        const engine::Bounds bounds = picture->WorldBounds();
        return {bounds.center.x, bounds.center.y};
    }
    const engine::Vec3 at = transform()->position();
    return {at.x, at.y};
}
