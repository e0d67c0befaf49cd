/*
 * Flies a rocket from boarding to explosion. A touch by the character leads to AttachWobzel, which
 * seats it, turns the seat collider off and starts the delays for the tip trigger and the voice
 * lines. From then on Hold and Release switch the boost state, FixedUpdate turns that state into a
 * rotation and then a velocity along the ship's right axis, and Update runs the shake, smoke and
 * boost time. Terrain contact, or spent time in total-time mode, ends in Explode, whose flag stops
 * both update paths.
 */
#include "hill_objects/rides/RocketShip.h"

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/Rider.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHud.h"
#include "hill_objects/hazards/MeteoriteSky.h"
#include "hill_objects/rides/RideProtocol.h"
#include "hill_objects/rides/RocketStabilizer.h"
#include "hill_objects/rides/VehicleExplosion.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteRendAnim.h"

namespace {

constexpr const char* IdleLoop = "rocket-idle";
constexpr const char* BoostLoop = "rocket-boost-";
constexpr const char* VoiceLine = "wobzel-rocket-vo-";
constexpr const char* TerrainName = "Chunk";
constexpr engine::Vec2 ExplosionSpread{2.0f, 3.0f};
constexpr float SmokeJitter = 0.25f;
constexpr float MinSmokeScale = 1.1f;
constexpr float MaxSmokeScale = 1.6f;

void PlayClip(SpriteRendAnim* clip)
{
    if (clip != nullptr) {
        clip->gameObject()->SetActive(true);
        clip->Play();
    }
}

// Advances a shaking frame index and poses the part by that frame's entry.
void StepMotion(engine::Transform* part, const std::vector<engine::Vec3>& motion, int& frame)
{
    if (motion.empty()) {
        return;
    }
    // The index advances before it is used: from 0 with three entries it runs 1, 2, 0. It advances
    // even when the part is gone.
    frame = (frame + 1) % static_cast<int>(motion.size());
    if (part == nullptr) {
        return;
    }
    // The entry's z is a roll angle in degrees, not a depth; the part keeps its own depth and its
    // other two angles.
    const engine::Vec3 m = motion[static_cast<std::size_t>(frame)];
    part->SetLocalPosition({m.x, m.y, part->localPosition().z});
    const engine::Vec3 euler = part->localEulerAngles();
    part->SetLocalEulerAngles({euler.x, euler.y, m.z});
}

} // namespace

// Looks up the fin's script once. Without a fin the handle stays empty, and Rotate then steers
// without it.
void RocketShip::Awake()
{
    rigidBody = GetComponent<engine::Rigidbody2D>();
    if (engine::GameObject* fin = rocketStabilizer.Get()) {
        rocketStabilizerScript = fin->GetComponent<RocketStabilizer>();
    }
}

void RocketShip::Start()
{
    // The upgrade level adds whole steps: level 3 gives the base time plus three add times.
    boostDuration =
        EconomyLoader::RocketShipBaseTime +
        EconomyLoader::RocketShipAddTime * static_cast<float>(SaveManager::rocketshiptime.Value());
    // The first trigger polygon found on the ship or its children becomes the tip; solid polygons
    // are passed over.
    for (engine::PolygonCollider2D* polygon :
         gameObject()->GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
        if (polygon->isTrigger()) {
            tipCollider = polygon;
            break;
        }
    }
    if (!seatCollider) {
        seatCollider = GetComponent<engine::CircleCollider2D>();
    }
    // A waiting ship can be boarded but its tip is off, so the tip cannot report the terrain the
    // ship stands near. Boarding reverses the two, the tip after a delay.
    if (engine::PolygonCollider2D* tip = tipCollider.Get()) {
        tip->SetEnabled(false);
    }
    if (engine::CircleCollider2D* seat = seatCollider.Get()) {
        seat->SetEnabled(true);
    }
    maxFrameTime = motionFPS > 0.0f ? 1.0f / motionFPS : 0.0f;
}

void RocketShip::OnDestroy()
{
    // Boarding moves the cloud out from under the ship, so it would not go down with the ship's
    // own children.
    if (engine::GameObject* cloud = spawnCloud.Get()) {
        engine::Engine::Current().Destroy(cloud);
    }
    loops.StopAll();
    StopRocketVO();
}

void RocketShip::Update()
{
    // While this returns true the shake, smoke and boost clocks all stand still.
    if (loops.Update()) {
        return;
    }
    if (!hasWobzel || hasExploded) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    UpdateShaking(dt);
    smokeTimer -= dt;
    if (smokeTimer <= 0.0f) {
        smokeTimer = smokeTime;
        CreateSmoke();
    }
    // In total-time mode the clock runs from boarding whether or not the pedal is held; otherwise
    // only boosting uses it up.
    if (isBoosting || useBoostDurationForTotalTime) {
        boostDuration -= dt;
    }
    // Outside total-time mode running out does not end the ride: Rotate merely stops lifting the
    // nose.
    if (useBoostDurationForTotalTime && boostDuration <= 0.0f) {
        Explode();
    }
}

void RocketShip::UpdateShaking(float dt)
{
    curFrameTime += dt;
    if (maxFrameTime <= 0.0f || curFrameTime < maxFrameTime) {
        return;
    }
    // Subtracting, rather than resetting to zero, keeps the surplus. At 20 steps a second a step
    // lasts 0.05 s, so 0.06 s gathered carries 0.01 s over.
    curFrameTime -= maxFrameTime;
    StepMotion(noseSprite.Get(), noseMotion, curNoseFrame);
    StepMotion(boosterSprite.Get(), boosterMotion, curBoosterFrame);
}

void RocketShip::FixedUpdate()
{
    if (RunContext::Current().IsPaused() || !hasWobzel || hasExploded) {
        return;
    }
    const float h = engine::Time::fixedDeltaTime();
    // Rotation comes first because Move reads the ship's right axis for its direction.
    Rotate(h);
    Move(h);
}

void RocketShip::Rotate(float h)
{
    engine::Rigidbody2D* body = rigidBody.Get();
    RocketStabilizer* fin = rocketStabilizerScript.Get();
    float target = 0.0f;
    float rate = 0.0f;
    const float now = static_cast<float>(engine::Time::time());
    // Holding the pedal with no boost time left falls to the other branch, so the nose drops as if
    // the pedal were up.
    if (isBoosting && (boostDuration > 0.0f || useBoostDurationForTotalTime)) {
        target = maxBoostRotation;
        rate = boostRotationSpeed;
        // Checking isOn makes Play and Stop run on a change of state instead of on every physics
        // step.
        if (fin != nullptr && !fin->isOn) {
            fin->Play();
        }
        if (!buttonPushed) {
            startTime = now;
            lerpDuration = boostLerpDuration;
            buttonPushed = true;
        }
    } else {
        target = maxFallRotation;
        rate = fallRotationSpeed;
        if (fin != nullptr && fin->isOn) {
            fin->Stop();
        }
        if (buttonPushed || startTime == 0.0f) {
            startTime = now;
            lerpDuration = fallLerpDuration;
            buttonPushed = false;
        }
    }
    if (body == nullptr || rate <= 0.0f) {
        return;
    }
    // Turns by a share of the remaining angle, so the turn slows as it nears the target. A rate of
    // 2 with steps of 0.02 s covers 4 percent per step; the clamp prevents overshoot on large
    // steps.
    body->SetRotation(engine::LerpAngle(body->rotation(), target, std::clamp(rate * h, 0.0f, 1.0f)));
}

void RocketShip::Move(float h)
{
    if (speed < maxSpeed) {
        speed += acceleration * h;
    } else {
        speed = maxSpeed;
    }
    // A factor below 1 recovers by 1 per second. While it is negative the ship moves backwards:
    // speed 10 with factor -0.5 gives 5 units per second against its nose, and full speed returns
    // after 1.5 s.
    if (flipFactor < 1.0f) {
        flipFactor = std::min(flipFactor + h, 1.0f);
    }
    if (engine::Rigidbody2D* body = rigidBody.Get()) {
        body->SetVelocity(transform()->right().xy() * (speed * flipFactor));
    }
}

void RocketShip::Propel()
{
    // Only the change from idle to boost starts sounds and counts toward the next voice line;
    // repeated calls while boosting do neither.
    if (!isBoosting) {
        PlayRocketVO();
        SoundManager::StopSound(IdleLoop);
        SoundManager::PlaySound(BoostLoop + std::to_string(engine::Random::RangeIntInclusive(1, numBoosts)),
                                false, true);
    }
    isBoosting = true;
}

void RocketShip::Stop()
{
    isBoosting = false;
    SoundManager::PlaySound(IdleLoop, false, true);
    // The variant picked at random in Propel is not remembered, so all of them are stopped.
    for (int i = 1; i <= numBoosts; ++i) {
        SoundManager::StopSound(BoostLoop + std::to_string(i));
    }
}

void RocketShip::PlayRocketVO()
{
    if (!startupPastVO) {
        return;
    }
    // Counts boost presses, not seconds: a countdown of 3 stays silent for two presses and speaks
    // on the third. Presses before the startup delay has passed return above and are not counted.
    --nextVOPlayCountdown;
    if (nextVOPlayCountdown > 0) {
        return;
    }
    StopRocketVO();
    // Silences the character's hit sounds so they do not talk over the line about to start.
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->StopWobzelHitSFX();
    }
    SoundManager::PlaySound(VoiceLine + std::to_string(engine::Random::RangeIntInclusive(1, numClips)));
    nextVOPlayCountdown = engine::Random::RangeIntInclusive(minVODelay, maxVODelay);
}

void RocketShip::StopRocketVO()
{
    for (int i = 1; i <= numClips; ++i) {
        SoundManager::StopSound(VoiceLine + std::to_string(i));
    }
}

// Turns a backward push into a forward one of equal size: -0.5 becomes 0.5, from which Move climbs
// back to 1. A positive factor is left alone.
void RocketShip::BounceOffLeft()
{
    flipFactor = std::fabs(flipFactor);
}

void RocketShip::AttachWobzel()
{
    // Checked before anything changes, so a refused boarding leaves the seat collider on and the
    // ship ready for a later touch.
    if (!RideProtocol::CanBoard()) {
        return;
    }
    // Moved up to the ship's own parent so the cloud does not fly along with the ship.
    if (engine::GameObject* cloud = spawnCloud.Get()) {
        cloud->transform()->SetParent(transform()->parent(), true);
    }
    RideProtocol::Board(*gameObject());
    if (SpriteRendAnim* handle = handleAnim.Get()) {
        handle->Play();
    }
    PlayClip(rocketBoosterFire.Get());
    if (engine::CircleCollider2D* seat = seatCollider.Get()) {
        seat->SetEnabled(false);
    }
    StartRoutine(WaitToActivate());
    hasWobzel = true;
    if (RunHud* hud = RunHud::Current()) {
        hud->RunTutorial(StringConst::Prefs::Tutorial14, "tutorial-rocket", 0.0f, true);
    }
    SoundManager::PlaySound("rocket-startup");
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->StopWobzelHitSFX();
    }
    StartRoutine(WaitToAllowVO());
}

void RocketShip::Explode()
{
    if (hasExploded) {
        return;
    }
    // Set before the release and the blast, so a further call arriving during either returns at
    // once.
    hasExploded = true;
    // Only the ship's own rider is let go: an empty ship hitting the ground must not knock the
    // character off the ride it has since taken.
    RideProtocol::Release(*gameObject());
    VehicleExplosion::Explode(
        *gameObject(), {explosionTemplate, ExplosionSpread, "explosion-other", maxRange, powerMultiplier},
        explosionParts);
}

void RocketShip::CreateSmoke()
{
    engine::Transform* at = smokePos.Get();
    if (at == nullptr) {
        return;
    }
    const engine::Vec3 where = VehicleExplosion::Jittered(at->position(), SmokeJitter);
    VehicleExplosion::Puff(smokeTemplate, where, engine::Random::Range(MinSmokeScale, MaxSmokeScale));
}

void RocketShip::ActivateCollision()
{
    if (engine::PolygonCollider2D* tip = tipCollider.Get()) {
        tip->SetEnabled(true);
    }
}

engine::Routine RocketShip::WaitToActivate()
{
    co_await engine::WaitGame{timeBeforeActive};
    ActivateCollision();
}

engine::Routine RocketShip::WaitToAllowVO()
{
    co_await engine::WaitGame{startupVODelay};
    startupPastVO = true;
}

float RocketShip::Ease(float k)
{
    return (2.0f - k) * k;
}

void RocketShip::SmashMeteor(MeteoriteSky& meteor)
{
    meteor.Smash();
}

// Boarding can start from a solid contact here or from a trigger overlap below; hasWobzel keeps
// the second from boarding again.
void RocketShip::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (!hasWobzel && collision.gameObject != nullptr && RideProtocol::IsCharacter(*collision.gameObject)) {
        AttachWobzel();
    }
}

void RocketShip::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject* object = other.gameObject();
    if (object->name() == TerrainName) {
        if (engine::Rigidbody2D* body = rigidBody.Get()) {
            // Stopped first, so the ship is at rest when the explosion is made.
            body->SetVelocity({});
            body->SetAngularVelocity(0.0f);
        }
        Explode();
    } else if (RideProtocol::IsCharacter(*object)) {
        if (!hasWobzel) {
            AttachWobzel();
        }
    } else if (MeteoriteSky* meteor = object->GetComponent<MeteoriteSky>()) {
        SmashMeteor(*meteor);
    }
}

void RocketShip::Board(Rider& rider, engine::Transform* seat)
{
    using A = StringConst::Achieve;
    rider.StopTuck();
    rider.PlayAnim("Wobzel_MonsterTruck_Ride", false);
    rider.Settle(false);
    rider.SetColliderEnabled(false);
    rider.SitOnSeat(*gameObject(), seat, 0.0f);
    rider.VehiclePuffs();
    rider.SetRiding(Rider::Riding::Vehicle);
    // Incremented before use, so the first ride is reported to the achievements as 1.
    const int rides = ++rider.Count(Rider::Counter::RocketRides);
    rider.EarnAchievementSteps(rides, A::rocket_rides_a, A::rocket_rides_b, A::rocket_rides_c);
}

void RocketShip::Hold(Rider& rider)
{
    (void)rider;
    Propel();
}

// This is the pedal being let go, not the rider: it ends the boost, while RideProtocol::Release
// ends the ride.
void RocketShip::Release(Rider& rider)
{
    (void)rider;
    Stop();
}
