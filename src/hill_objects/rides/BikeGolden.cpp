// The golden role of the bike: it waits locked where the hill put it (or drops onto the character as
// the death wheel's prize), carries the character on a timed ride at a speed the tilt adjusts, smashes
// the hill's objects into stars on its way and ends in a wreck.

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "engine/base/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/pickups/StarFling.h"
#include "hill_objects/rides/Bike.h"
#include "presentation/SoundManager.h"

namespace {

// The wheel the golden bike rolls on.
constexpr int GoldenWheel = 1;
// The character boards within this distance.
constexpr float PickupRange = 1.5f;
// The prize drop: its time and the cloud burst it ends with (size, offset, puffs).
constexpr float FallSeconds = 1.0f;
constexpr float LandingPuffScale = 4.0f;
constexpr float LandingPuffOffset = -2.0f;
constexpr int LandingPuffs = 5;
// At pickup the bike rises this far along its up direction, and gets its kick.
constexpr float PickupLift = 0.25f;
constexpr float BoostImpulse = 50.0f;
constexpr float BoostLever = 10.0f;
// The throw at the end of the ride.
constexpr float EndThrowRight = 5.0f;
constexpr float EndThrowUp = 10.0f;
// Steering: degrees of body angle per unit of speed, the correction's bound, and degrees per frame
// per g of sideways tilt.
constexpr float DegreesPerSpeed = 9.0f;
constexpr float MaxSpeedOffset = 10.0f;
constexpr float TiltDegreesPerFrame = -10.0f;
// The smash: its reach, the explosion's size and depth shift, the stars per object and their push.
constexpr float SmashRange = 4.0f;
constexpr float SmashExplosionScale = 0.4f;
constexpr float SmashExplosionDepth = 1.0f;
constexpr float SmashSoundDelay = 0.75f;
constexpr int MinSmashStars = 3;
constexpr int MaxSmashStars = 5;
constexpr float MinStarPush = 3.0f;
constexpr float MaxStarPush = 6.0f;

float SignedDegrees(float degrees)
{
    float a = std::fmod(degrees, 360.0f);
    if (a > 180.0f) {
        a -= 360.0f;
    } else if (a < -180.0f) {
        a += 360.0f;
    }
    return a;
}

// Whether the smash spares an object of the hill's list.
bool IsSpared(const engine::GameObject& object, const engine::GameObject& bike)
{
    const std::string& name = object.name();
    return &object == &bike || name == "Star" || name == "Ticket" || name == "Wobzel" ||
           object.layer() == RunPhysics::PowerLineLayer;
}

} // namespace

float Bike::SpeedOffsetOf(float angleDegrees)
{
    return std::clamp(-SignedDegrees(angleDegrees) / DegreesPerSpeed, -MaxSpeedOffset, MaxSpeedOffset);
}

void Bike::GoldenStart()
{
    starterBike = false;
    PhysLockBike(true);
    UpgradeRocket(0);
    UpgradeWheels(GoldenWheel);
    bikeSpeed = EconomyLoader::GoldenBikeSpeed;
    HideAnims();
    StopAnims();
    EconomyLoader::TrackEvent("goldBikeSpawned");
}

void Bike::StartFallTween()
{
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr) {
        return;
    }
    fallTween.Kill();
    fallTween = engine::Tweens::Move(transform(), wobzel->Self().transform()->position(), FallSeconds)
                    .SetEase(engine::Ease::InQuart)
                    .OnComplete([] {
                        if (RunCharacter* landed = RunContext::Current().Character()) {
                            landed->FartClouds(LandingPuffScale, LandingPuffOffset, LandingPuffs);
                        }
                    });
}

void Bike::UpdateGolden(float dt)
{
    if (starterBike) {
        return;
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    if (!canAttach) {
        if (!bikeDead) {
            bikeDuration -= dt;
            if (bikeDuration <= 0.0f) {
                bikeDead = true;
                // Only a rider still on this bike is thrown: one held by something else stays held.
                if (wobzel != nullptr && wobzel->IsAttached() && wobzel->LastAttached() == gameObject()) {
                    wobzel->DetachWobzel();
                    wobzel->LaunchWobzel(EndThrowRight, EndThrowUp);
                }
                ExplodeBike();
            }
            DestroyObjectsAround();
        }
        if (engine::Rigidbody2D* rb = body.Get()) {
            speedOffset = SpeedOffsetOf(rb->rotation());
            rb->SetVelocity({bikeSpeed + speedOffset, rb->velocity().y});
            rb->SetFreezeRotation(true);
            const float tilt = engine::InputSystem::Current().Acceleration().x;
            rb->SetRotation(rb->rotation() + tilt * TiltDegreesPerFrame);
        }
    }
    if (!canAttach || wobzel == nullptr || wobzel->IsAttached()) {
        return;
    }
    const float d = (wobzel->Self().transform()->position().xy() - transform()->position().xy()).Length();
    if (d > PickupRange) {
        return;
    }
    speedOffset = 0.0f;
    canAttach = false;
    DestroyObjectsAround();
    UnlockBike();
    wobzel->AttachWobzel(gameObject());
}

void Bike::UnlockBike()
{
    // A prize still dropping jumps to the end of its drop (and its cloud burst happens now).
    fallTween.Complete();
    fallTween.Kill();
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic("music_golden-bike");
    }
    engine::Transform* t = transform();
    t->SetPosition(t->position() + t->up() * PickupLift);
    if (engine::Transform* collider = t->Find("Collider")) {
        collider->gameObject()->SetActive(true);
    }
    PhysLockBike(false);
    Boost();
    EconomyLoader::TrackEvent("goldBikeRide");
}

void Bike::Boost()
{
    engine::Rigidbody2D* rb = body.Get();
    if (rb == nullptr) {
        return;
    }
    const engine::Vec2 right = transform()->right().xy();
    rb->AddForceAtPosition(right * BoostImpulse, transform()->position().xy() - right * BoostLever,
                           engine::ForceMode2D::Impulse);
}

void Bike::DestroyObjectsAround()
{
    RunHill* hill = RunContext::Current().Hill();
    if (hill == nullptr) {
        return;
    }
    const engine::Vec2 at = transform()->position().xy();
    engine::Engine& eng = engine::Engine::Current();
    // Destroying leaves the entries in the list; an entry is copied out before anything spawns.
    for (std::size_t i = 0; i < hill->ObjectCount(); ++i) {
        engine::GameObject* object = hill->ObjectAt(i);
        if (object == nullptr || object->IsDestroying() || IsSpared(*object, *gameObject())) {
            continue;
        }
        const engine::Vec3 position = object->transform()->position();
        if ((position.xy() - at).Length() > SmashRange) {
            continue;
        }
        Explosion(position);
        eng.Destroy(object);
        SpawnStars(position);
    }
}

void Bike::Explosion(engine::Vec3 position)
{
    if (explosionSFXDelay <= 0.0f) {
        explosionSFXDelay = SmashSoundDelay;
        SoundManager::PlaySound("explosion-tiny");
    }
    engine::Transform* parent = transform()->parent();
    EffectObjects::MakeExplosionObject(ExplosionTemplate,
                                          parent != nullptr ? parent->gameObject() : nullptr,
                                          {position.x, position.y, position.z - SmashExplosionDepth},
                                          {SmashExplosionScale, SmashExplosionScale, SmashExplosionScale});
}

void Bike::SpawnStars(engine::Vec3 position)
{
    const int count = engine::Random::RangeIntInclusive(MinSmashStars, MaxSmashStars);
    for (int i = 0; i < count; ++i) {
        const float a = engine::Random::Range(-1.0f, 1.0f);
        const float b = engine::Random::Range(-1.0f, 1.0f);
        const float s = engine::Random::Range(MinStarPush, MaxStarPush);
        StarFling::Fling(StarTemplate, position, engine::Vec2{a, b} * s);
    }
}

void Bike::ExplodeBike()
{
    RunContext::Current().PlayGameMusic();
    engine::Engine& eng = engine::Engine::Current();
    engine::Transform* parent = transform()->parent();
    if (!BrokeBikeTemplate.empty() && eng.HasTemplate(BrokeBikeTemplate)) {
        if (engine::GameObject* wreck =
                eng.Instantiate(BrokeBikeTemplate, parent != nullptr ? parent->gameObject() : nullptr)) {
            wreck->SetName("BrokeBike");
            wreck->transform()->SetPosition(transform()->position());
        }
    }
    eng.Destroy(gameObject());
}
