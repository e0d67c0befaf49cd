/*
 * Moves the plane left by its transform on each unpaused frame and turns both kinds of physics
 * contact into one call, Hit, which works from the other object's name alone. The first accepted
 * contact latches isTriggered and sets off the sounds, the explosion and the tracked event. The
 * knock after that block is not latched, and it needs the character to be attached to the rescue
 * fly.
 */
#include "hill_objects/hazards/Airplane.h"

#include "core/EconomyLoader.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/RideNames.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/rescue/Fly.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"

namespace {

// The knock a plane gives the rescue fly, straight back.
constexpr engine::Vec2 FlyKnock{-50.0f, 0.0f};
// The explosion shows in front of the character.
constexpr float ExplosionDepth = -1.0f;
constexpr int HitSounds = 5;

} // namespace

void Airplane::Start()
{
    SoundManager::PlaySound("airplane");
}

void Airplane::Update()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    // Scaled by frame time so the speed doesn't depend on the frame rate: a 0.02 s frame moves the
    // plane 1 unit.
    transform()->SetPosition(transform()->position() +
                             engine::Vec3{-FLYSPEED * engine::Time::deltaTime(), 0.0f, 0.0f});
}

void Airplane::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject != nullptr) {
        Hit(collision.gameObject->name());
    }
}

void Airplane::OnTriggerEnter2D(engine::Collider2D& other)
{
    Hit(other.gameObject()->name());
}

void Airplane::Hit(const std::string& name)
{
    if (!RideProtocol::IsCharacterOrFly(name)) {
        return;
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    if (!isTriggered) {
        isTriggered = true;
        SoundManager::PlaySound("misc-hit-" +
                                std::to_string(engine::Random::RangeIntInclusive(1, HitSounds)));
        SoundManager::PlaySound("explosion-other");
        // The explosion sits on the character when there is one, even if the fly's collider made
        // the contact; otherwise it sits on the plane.
        engine::Vec3 at =
            wobzel != nullptr ? wobzel->Self().transform()->position() : transform()->position();
        at.z += ExplosionDepth;
        EffectObjects::MakeExplosionObject(ExplosionTemplate, nullptr, at, {1.0f, 1.0f, 1.0f},
                                              EffectObjects::ExplosionAnimCompleteDefault);
        EconomyLoader::TrackEvent("airplaneHit");
    }
    // The fly is reached through the character's ride, not through the collider, so a fly met
    // while the character isn't attached to it takes no knock.
    engine::GameObject* ride = wobzel != nullptr && wobzel->IsAttached() ? wobzel->LastAttached() : nullptr;
    Fly* fly = ride != nullptr && ride->name() == RideNames::RescueFly ? ride->GetComponent<Fly>() : nullptr;
    if (fly == nullptr) {
        return;
    }
    if (name == RideNames::Character) {
        fly->PunchWobzel(FlyKnock);
    } else {
        fly->PunchFly(FlyKnock);
    }
}
