/*
 * Runs a tap-driven ride from fly-in to burst. `Start` holds the bodies still and flies the shark
 * in, `Attach` frees them and seats the character, and taps then reach `Flop`, which pushes the
 * body until the allowed number is used up and the rider is thrown on. `isRiding` switches the
 * ride clips, the distance goal and the power line sound. `canFlop` and `flopTimer` space the
 * taps: `Flop` resets both, `Update` advances the timer and `SetFlop` allows the next one.
 */
#include "hill_objects/rescue/RescueShark.h"

#include <algorithm>

#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/Rider.h"
#include "gameplay/RunAwards.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunPhysics.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"

namespace {

constexpr const char* ArrivalSound = "shark-fly-in";
constexpr const char* PickupSound = "explosion-other";
constexpr const char* EndSound = "shark-explode";
constexpr const char* TapSound = "shark-tap-";
constexpr int TapSounds = 4;
constexpr const char* IdleClip = "Wobzel_RescueShark_Idle";
constexpr const char* RideClip = "Wobzel_RescueShark_Ride";
constexpr const char* TransitionRideClip = "Wobzel_RescueShark_TransitionRide";
constexpr const char* TransitionIdleClip = "Wobzel_RescueShark_TransitionIdle";
// How fast the bodies are eased upright: the share of the way per second.
constexpr float UprightRate = 20.0f;

} // namespace

void RescueShark::Start()
{
    // Legs are looked up by child name. One that is not found is left alone here, and
    // `SetLegsActive` skips an empty handle.
    if (engine::Transform* leg = transform()->Find("FrontLeg")) {
        frontLeg = leg->gameObject();
    }
    if (engine::Transform* leg = transform()->Find("BackLeg")) {
        backLeg = leg->gameObject();
    }
    SetLegsActive(false);
    // The fly-in's moves carry the bodies; physics takes them at the pick-up.
    rbList = CollectBodies();
    SetBodiesKinematic(rbList, true);
    // Rotation stays frozen along with the kinematic state until `Attach` lifts both.
    for (const auto& handle : rbList) {
        handle->SetFreezeRotation(true);
    }
    FlyInDef def;
    def.offsetX = spawnAhead;
    def.arrivalSound = ArrivalSound;
    def.spin = true;
    FlyIn(def);
    // Later updates come from `UpdateRideClip`, which runs while riding, so the first riding frame
    // measures its movement from this point.
    lastPos = transform()->position().xy();
}

void RescueShark::SetLegsActive(bool active)
{
    for (engine::GameObject* leg : {frontLeg.Get(), backLeg.Get()}) {
        if (leg != nullptr) {
            leg->SetActive(active);
        }
    }
}

void RescueShark::Update()
{
    if (MuteLoopsWhilePaused()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (isRiding) {
        UpdateRideClip(dt);
        if (RunDistance() - startDistance >= goalDistance) {
            RunAwards::Earn(StringConst::Achieve::shark_flop_dist);
        }
    }
    if (preventRot) {
        // Closes a share of the remaining angle per frame. At 60 frames per second the share is a
        // third, so 30 degrees become 20, then about 13.3. Without the clamp, a frame longer than
        // 0.05 seconds would swing the body past upright.
        const float share = std::clamp(dt * UprightRate, 0.0f, 1.0f);
        for (const auto& handle : rbList) {
            if (engine::Rigidbody2D* body = handle.Get()) {
                const float rotation = body->rotation();
                body->SetRotation(rotation + (0.0f - rotation) * share);
            }
        }
    }
    // Stands still during a pause because of the early return above, so waiting in the pause menu
    // does not bring the next flop closer.
    flopTimer += dt;
}

void RescueShark::UpdateRideClip(float dt)
{
    const engine::Vec2 position = transform()->position().xy();
    RunCharacter* wobzel = RideProtocol::Character();
    if (wobzel != nullptr) {
        const std::string clip = wobzel->CurrentClip();
        // Compares the distance moved since the last frame, not a speed. One moving frame clears
        // the timer, so the idle clip needs `rideDelay` seconds of unbroken stillness. Testing for
        // the transition clip as well as its target keeps a running transition from being
        // restarted.
        if ((position - lastPos).Length() >= stillDistance) {
            rideTimer = 0.0f;
            if (clip != RideClip && clip != TransitionRideClip) {
                wobzel->PlayAnim(TransitionRideClip, false);
            }
        } else {
            rideTimer += dt;
            if (rideTimer >= rideDelay && clip != IdleClip && clip != TransitionIdleClip) {
                wobzel->PlayAnim(TransitionIdleClip, false);
            }
        }
    }
    // Stored even when there is no character, so a later frame does not mistake the distance
    // covered meanwhile for one step.
    lastPos = position;
}

void RescueShark::Attach()
{
    RecordStartDistance();
    SoundManager::PlaySound(PickupSound);
    preventRot = true;
    isRiding = true;
    SetBodiesKinematic(rbList, false);
    // Handles are resolved again because a body collected in `Start` may be gone by now.
    for (const auto& handle : rbList) {
        if (engine::Rigidbody2D* body = handle.Get()) {
            body->SetFreezeRotation(false);
        }
    }
    AttachBurst(ExplosionTemplate);
    BoardCharacter();
    SetLegsActive(true);
}

void RescueShark::Flop()
{
    if (!canFlop) {
        return;
    }
    canFlop = false;
    flopTimer = 0.0f;
    SoundManager::PlaySound(TapSound + std::to_string(tapSFX));
    // Steps through the tap sounds in a circle: 1, 2, 3, 4, then 4 % 4 + 1 = 1 again. The modulo
    // comes before the addition so that the number never becomes 0.
    tapSFX = tapSFX % TapSounds + 1;
    ++flops;
    // The current tap is already counted, so with a limit of 5 the fifth tap ends the ride.
    if (flops >= EconomyLoader::RescueSharkFlops) {
        isRiding = false;
        SetLegsActive(false);
        if (RunCharacter* wobzel = RideProtocol::Character()) {
            // The detach explodes the shark; the launch is the throw-on.
            wobzel->DetachWobzel();
            wobzel->LaunchWobzel(launchRight, launchUp);
        }
        // A shark whose rider went elsewhere still ends at its last flop.
        Explode();
    }
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->AddForce(flopImpulse, engine::ForceMode2D::Impulse);
    }
    StartRoutine("InverseFlop", InverseFlop());
}

engine::Routine RescueShark::InverseFlop()
{
    // The counter push follows after a delay in game time. The body is looked up after the wait,
    // since it may have gone in between.
    co_await engine::WaitGame{inverseFlopDelay};
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->AddForce(inverseFlopImpulse, engine::ForceMode2D::Impulse);
    }
}

void RescueShark::SetFlop()
{
    // Early calls change nothing, and a tap made before the time is up is dropped by `Flop`, not
    // saved for later.
    if (flopTimer >= EconomyLoader::RescueSharkFloptime) {
        canFlop = true;
    }
}

void RescueShark::CheckPowerLineHitSFX(const engine::GameObject& other)
{
    if (!isRiding || other.layer() != RunPhysics::PowerLineLayer) {
        return;
    }
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->HitSFXPowerLine();
    }
}

void RescueShark::Explode()
{
    // Lets the burst through once. `Flop` depends on this, because detaching the rider may already
    // have exploded the shark before its own call.
    if (!BeginExplode()) {
        return;
    }
    isRiding = false;
    SoundManager::PlaySound(EndSound);
    Explosion(ExplosionTemplate);
    DebrisDef debris;
    debris.templateName = SharkDebrisTemplate;
    debris.count = debrisCount;
    debris.name = "Debris";
    debris.sprites = debrisSprites;
    SpawnDebris(debris);
    // Comes last, after the effects and debris have been made from this object.
    engine::Engine::Current().Destroy(gameObject());
}

void RescueShark::Board(Rider& rider, engine::Transform* seat)
{
    // This is the same name as `IdleClip`, so `UpdateRideClip` recognises it and changes to the
    // ride transition as soon as the shark moves.
    rider.PlayAnim("Wobzel_RescueShark_Idle", true);
    rider.StopTuck();
    rider.Settle(false);
    rider.CopySeatPose(*gameObject(), seat);
    rider.Tutorial(StringConst::Prefs::Tutorial7, "tutorial-rescue-shark", 0.5f, true);
    rider.SetRiding(Rider::Riding::Animal);
}

void RescueShark::Tap(Rider& rider)
{
    (void)rider;
    // The rider passed in is not needed, as `Flop` finds the character through `RideProtocol`.
    Flop();
}
