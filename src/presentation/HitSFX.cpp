/*
 * Turns collisions into sound effects, passing each hit through a series of filters. Two timers
 * thin the hits out: recentHits holds off single objects, while canPlaySFX and timeToPlay silence
 * the whole component after a hit that got through. The collision callbacks start or renew these
 * timers and Update runs them down. A filter whose setting is zero, negative or empty is skipped.
 */
#include "presentation/HitSFX.h"

#include <algorithm>

#include "engine/base/Math.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "presentation/SoundManager.h"

std::function<void()> HitSFX::wobzelHitSFX;

void HitSFX::Start()
{
    selfRB = GetComponent<engine::Rigidbody2D>();
}

// The pointer goes into the vector, so use it at once: adding or erasing an entry can invalidate
// it.
HitSFX::RecentHit* HitSFX::FindRecent(int objID)
{
    auto it = std::find_if(recentHits.begin(), recentHits.end(),
                           [objID](const RecentHit& hit) { return hit.objID == objID; });
    return it == recentHits.end() ? nullptr : &*it;
}

void HitSFX::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    // Ignored objects leave before the cooldown is booked and so never get an entry.
    for (const auto& ignored : ignoreObjects) {
        if (ignored.Get() == other) {
            return;
        }
    }
    // The cooldown is booked before the other tests, so a hit that fails them still holds the
    // object off.
    if (cooldownSpacing > 0.0f) {
        if (RecentHit* recent = FindRecent(other->GetInstanceID())) {
            // A new hit during the cooldown renews it instead of sounding. With a spacing of 0.5
            // s, hits at 0, 0.4 and 0.8 s sound only once, and the object must then stay away
            // until 1.3 s.
            recent->cooldown = cooldownSpacing;
            return;
        }
        recentHits.push_back({other->GetInstanceID(), cooldownSpacing});
    }
    if (!canPlaySFX) {
        return;
    }
    if (minVelocity > 0.0f) {
        const engine::Vec2 otherVelocity =
            collision.rigidbody ? collision.rigidbody->velocity() : engine::Vec2();
        const engine::Vec2 ownVelocity = selfRB ? selfRB->velocity() : engine::Vec2();
        // Compares the speed between the two bodies: velocities (3, 0) and (-1, 0) give 4, while
        // two bodies moving along together give 0.
        if ((otherVelocity - ownVelocity).Length() < minVelocity) {
            return;
        }
    }
    if (!specificLayer.empty()) {
        const int layer =
            engine::Engine::Current().Service<engine::PhysicsWorld>().layers().NameToLayer(specificLayer);
        if (other->layer() != layer) {
            return;
        }
    }
    if (!sfxNames.empty()) {
        const int index = engine::Random::RangeInt(0, static_cast<int>(sfxNames.size()));
        SoundManager::PlaySound(sfxNames[static_cast<size_t>(index)], true, true, 0.0f, 1.0f);
    }
    // The test for a chance above 0 is needed because a random value of exactly 0 would pass the
    // comparison. The callback is checked because calling an empty one throws.
    if (chanceToPlayWobzelSFX > 0.0f && engine::Random::Value() <= chanceToPlayWobzelSFX && wobzelHitSFX) {
        wobzelHitSFX();
    }
    // Reached only by hits that passed the filters, so a rejected hit does not start the silence.
    // It starts even if no sound was named.
    if (hitSpacing > 0.0f) {
        timeToPlay = hitSpacing;
        canPlaySFX = false;
    }
}

void HitSFX::OnCollisionStay2D(const engine::Collision2D& collision)
{
    if (cooldownSpacing <= 0.0f || collision.gameObject == nullptr) {
        return;
    }
    // Contact only renews an existing entry, so an object resting here stays held off until
    // cooldownSpacing after it leaves.
    if (RecentHit* recent = FindRecent(collision.gameObject->GetInstanceID())) {
        recent->cooldown = cooldownSpacing;
    }
}

void HitSFX::Update()
{
    const float dt = engine::Time::deltaTime();
    if (timeToPlay > 0.0f) {
        timeToPlay -= dt;
        // Sound is allowed again only as the timer runs out here, so canPlaySFX switched off while
        // timeToPlay is 0 stays off.
        if (timeToPlay <= 0.0f) {
            canPlaySFX = true;
        }
    }
    if (cooldownSpacing > 0.0f) {
        for (RecentHit& hit : recentHits) {
            hit.cooldown -= dt;
        }
        // Erasing spent entries is what lets an object sound again, and it keeps the list short.
        std::erase_if(recentHits, [](const RecentHit& hit) { return hit.cooldown <= 0.0f; });
    }
}
