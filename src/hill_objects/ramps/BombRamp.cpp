/*
 * Turns the first touch by "Wobzel" or "Bike" into one explosion. The sound and sprite come first,
 * then the boost blast; after that the flag is set and the trigger found in Start is switched off.
 * The object itself outlives the call and is destroyed later, by the callback handed to the
 * explosion sprite.
 */
#include "hill_objects/ramps/BombRamp.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/EffectObjects.h"
#include "hill_objects/ramps/TNT.h"
#include "presentation/SoundManager.h"

namespace {

constexpr float ExplosionScale = 2.0f;
// The explosion shows this much nearer the viewer.
constexpr float ExplosionNearer = 2.0f;

} // namespace

void BombRamp::Start()
{
    engine::Log::Warning(gameObject()->name() +
                         ": BombRamp class has been deprecated, replace its usage with TNT class marked as "
                         "second type.");
    rampTrigger = GetComponent<engine::Collider2D>();
}

void BombRamp::OnTriggerEnter2D(engine::Collider2D& other)
{
    const std::string& name = other.gameObject()->name();
    if (isTriggered || (name != "Wobzel" && name != "Bike")) {
        return;
    }
    Explosion();
    Explode();
    isTriggered = true;
    if (engine::Collider2D* trigger = rampTrigger.Get()) {
        trigger->SetEnabled(false);
    }
}

void BombRamp::Explosion()
{
    SoundManager::PlaySound(explosionSound);
    engine::Vec3 at = transform()->position();
    // Smaller z is nearer the viewer: a bomb at z = 0 shows its explosion at z = -2.
    at.z -= ExplosionNearer;
    // The callback runs later, when the bomb may already be gone; the handle then yields null and
    // nothing is destroyed twice.
    engine::Handle<engine::GameObject> self = gameObject();
    EffectObjects::MakeExplosionObject(
        ExplosionTemplate, gameObject(), at, {ExplosionScale, ExplosionScale, ExplosionScale},
        [self](engine::SpriteAnimator&, const engine::SpriteAnimationClip&) {
            if (engine::GameObject* bomb = self.Get()) {
                engine::Engine::Current().Destroy(bomb);
            }
        });
}

void BombRamp::Explode()
{
    // With the defaults this is a blast of strength 90 * 1 = 90 and range 15.
    TNT::BoostBlast(transform()->position().xy(), maxRange, multiplier * powerMultiplier);
}
