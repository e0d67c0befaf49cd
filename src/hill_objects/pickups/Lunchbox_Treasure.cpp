/*
 * The first touch by the object named "Wobzel" plays the opening clip and sound, then a routine
 * waits `OpenDelay` and flings a random number of stars. `isTriggered` is never cleared here, so a
 * box pays out once.
 */
#include "hill_objects/pickups/Lunchbox_Treasure.h"

#include "core/EconomyLoader.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "hill_objects/pickups/StarFling.h"
#include "presentation/SoundManager.h"

namespace {

// Seconds of game time between the opening and the stars.
constexpr float OpenDelay = 0.2f;
// A thrown star's push: sideways within this, upward within the range below.
constexpr float SidePush = 1.0f;
constexpr float MinUpPush = 1.0f;
constexpr float MaxUpPush = 3.0f;

} // namespace

void Lunchbox_Treasure::Start()
{
    anim = GetComponent<engine::SpriteAnimator>();
}

void Lunchbox_Treasure::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (other.gameObject() != nullptr && other.gameObject()->name() == "Wobzel") {
        Trigger();
    }
}

void Lunchbox_Treasure::Trigger()
{
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    // The animator is optional: without one the box still sounds and throws its stars.
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->PlayFromStart("Lunchbox_Treasure");
    }
    SoundManager::PlaySound("lunchbox-open");
    StartRoutine(SpawnStarsOnOpen());
}

engine::Routine Lunchbox_Treasure::SpawnStarsOnOpen()
{
    co_await engine::WaitGame{OpenDelay};
    SpawnStars();
}

void Lunchbox_Treasure::SpawnStars()
{
    // Both bounds can be drawn: 3 and 5 would give 3, 4 or 5 stars.
    const int count = engine::Random::RangeIntInclusive(EconomyLoader::HillLunchboxStarSpawnMin,
                                                        EconomyLoader::HillLunchboxStarSpawnMax);
    const engine::Vec3 at = transform()->position();
    for (int i = 0; i < count; ++i) {
        // Each star draws its own push, so the stars fan out from one spot; the upward part is at
        // least 1, so none is thrown down.
        const float a = engine::Random::Range(-SidePush, SidePush);
        const float b = engine::Random::Range(MinUpPush, MaxUpPush);
        StarFling::Fling(StarTemplate, at, {a, b});
    }
}
