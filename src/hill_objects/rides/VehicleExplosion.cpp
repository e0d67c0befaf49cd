/*
 * Plays out a vehicle's end in one call and makes the smoke puffs that vehicles leave behind.
 * `Explode` reads the vehicle's parent and position first, uses them for the sprites, the wreck
 * pieces and the blast, and destroys the vehicle last. It keeps no state of its own between calls.
 */
#include "hill_objects/rides/VehicleExplosion.h"

#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/common/RadialBlast.h"
#include "presentation/SoundManager.h"

void VehicleExplosion::Explode(engine::GameObject& vehicle, const Look& look,
                               const std::vector<engine::Handle<engine::GameObject>>& parts)
{
    // Null for a vehicle at the top of the scene; the sprites and pieces then get no parent
    // either.
    engine::Transform* parentTransform = vehicle.transform()->parent();
    engine::GameObject* parent = parentTransform != nullptr ? parentTransform->gameObject() : nullptr;
    const engine::Vec3 centre = vehicle.transform()->position();
    for (int i = 0; i < explosionCount; ++i) {
        engine::Vec3 at = centre;
        at.x += engine::Random::Range(-look.spread.x, look.spread.x);
        at.y += engine::Random::Range(-look.spread.y, look.spread.y);
        const float scale = engine::Random::Range(minScale, maxScale);
        EffectObjects::MakeExplosionObject(look.explosionTemplate, parent, at, {scale, scale, scale});
    }
    SoundManager::PlaySound(look.sound);
    RunCharacter* wobzel = RunContext::Current().Character();
    if (FollowTarget* follower = wobzel != nullptr ? wobzel->CameraFollower() : nullptr) {
        follower->DoShake(shakeTime, shakeIntensity);
    }
    for (const auto& handle : parts) {
        if (engine::GameObject* part = handle.Get()) {
            // The pieces are children of the vehicle, so they must leave it before it is destroyed
            // or they would go with it.
            part->transform()->SetParent(parentTransform, true);
            part->SetActive(true);
        }
    }
    RadialBlast::Apply(centre, look.maxRange, look.powerMultiplier);
    engine::Engine::Current().Destroy(&vehicle);
}

engine::GameObject* VehicleExplosion::Puff(const std::string& smokeTemplate, engine::Vec3 at, float scale)
{
    engine::GameObject* puff = EffectObjects::MakeSmokeObject(smokeTemplate, at, {scale, scale, scale});
    // Only a puff made outside the pool gets a timed destruction here; a pooled one is left alone.
    if (puff != nullptr && !EffectObjects::smokeFromPool) {
        engine::Engine::Current().Destroy(puff, puffLifetime);
    }
    return puff;
}

// The two axes are drawn separately, so the points fill a square: with a jitter of 0.25 a corner
// is about 0.35 away.
engine::Vec3 VehicleExplosion::Jittered(engine::Vec3 at, float jitter)
{
    at.x += engine::Random::Range(-jitter, jitter);
    at.y += engine::Random::Range(-jitter, jitter);
    return at;
}
