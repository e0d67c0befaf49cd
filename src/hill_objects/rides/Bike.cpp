/*
 * Runs a bike from fitting its upgrades to the rider leaving it. Start picks the starter or golden
 * role from `canAttach`, and the Upgrade methods turn saved ids into speeds, sprites and booster
 * tuning. While someone rides, Tap pushes the bike and clears `isIdle`, and Ridden matches the
 * clips to the speed, fires the booster near the slope and throws the rider off a tipped starter
 * bike. Update does the timed work on its own: bumps, the idle hold, the golden ride, the burn and
 * the smoke. `isIdle`, `rocketEnabled` and `isSmoke` are the flags through which the ride calls
 * steer Update.
 */
#include "hill_objects/rides/Bike.h"

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/Rider.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "hill_objects/rides/RideProtocol.h"
#include "hill_objects/rides/Wheel.h"
#include "presentation/SoundManager.h"
#include "presentation/TapMeterLogic.h"

namespace {

// The booster fires this far before the slope start.
constexpr float BoosterLead = 25.0f;
// The starter bike throws its rider off between these tilts (degrees).
constexpr float TipForward = 80.0f;
constexpr float TipBackward = 270.0f;
// The golden ride lasts this long plus one second per bike-time level.
constexpr float BaseBikeDuration = 6.0f;
// Seconds between two pedal sounds; the pedal sounds cycle 1..5.
constexpr float PedalSoundDelay = 0.25f;
constexpr int PedalSoundCount = 5;
// A bumpy wheel hops once per turn when its angle enters this range (degrees).
constexpr float BumpStart = 50.0f;
constexpr float BumpEnd = 240.0f;
constexpr float BumpImpulse = 2.5f;
// Clip rate: 60 frames a second per world unit a frame, within these bounds.
constexpr float ClipRatePerSpeed = 60.0f;
constexpr float MinClipRate = 0.001f;
constexpr float MaxClipRate = 30.0f;
// From the slope on the booster lifts the nose toward this angle, at this rate per second.
constexpr float RocketNoseAngle = 30.0f;
constexpr float RocketNoseRate = 5.0f;
// The whoopie cushion's bursts play at this volume.
constexpr float WhoopieBurstVolume = 0.25f;
constexpr int WhoopieCushion = 4;
// A puff sits this far behind its anchor in depth.
constexpr float PuffDepth = 0.1f;
// Without a smoke component a puff goes after this long.
constexpr float PuffLifetime = 1.0f;

// Same order as the array from Limbs(), since PlayAnims pairs the two by index.
const char* const LimbClips[] = {"Bike_ArmFront", "Bike_ArmBack", "Bike_LegFront", "Bike_LegBack"};

} // namespace

// The table is static and refilled on each call, so a returned row stays valid as memory, but its
// speed and time can change with the next call. Read what you need at once rather than keeping the
// pointer.
const Bike::Booster* Bike::FindBooster(int id)
{
    // Economy values are read at the moment of use, so a remote economy applies to the next bike.
    static Booster table[6];
    table[0] = {
        1, EconomyLoader::Rocket1Speed, EconomyLoader::Rocket1Time, 0.06f, 0.1f, 0.15f, "whistling-pete"};
    table[1] = {
        2, EconomyLoader::Rocket2Speed, EconomyLoader::Rocket2Time, 0.04f, 0.1f, 0.2f, "rocket-booster"};
    table[2] = {3,           EconomyLoader::Rocket3Speed, EconomyLoader::Rocket3Time, 0.02f, 0.25f, 0.25f,
                "jet-engine"};
    table[3] = {4,     EconomyLoader::Rocket4Speed, EconomyLoader::Rocket4Time, 0.06f, 0.15f,
                0.15f, "whoopie-cushion-4"};
    table[4] = {6,     EconomyLoader::Rocket6Speed, EconomyLoader::Rocket6Time, 0.04f, 0.2f,
                0.25f, "rocket-booster-2"};
    table[5] = {
        7, EconomyLoader::Rocket7Speed, EconomyLoader::Rocket7Time, 0.02f, 0.2f, 0.25f, "jet-engine-2"};
    for (const Booster& row : table) {
        if (row.id == id) {
            return &row;
        }
    }
    return nullptr;
}

// On false `speed` is left untouched, so the caller must check the result before using it.
bool Bike::WheelSpeed(int id, float& speed)
{
    const float speeds[] = {EconomyLoader::Wheel0Speed, EconomyLoader::Wheel1Speed,
                            EconomyLoader::Wheel2Speed, EconomyLoader::Wheel3Speed,
                            EconomyLoader::Wheel4Speed, EconomyLoader::Wheel5Speed,
                            EconomyLoader::Wheel6Speed, EconomyLoader::Wheel7Speed};
    if (id < 0 || id > 7) {
        return false;
    }
    speed = speeds[id];
    return true;
}

// A speed of 0.2 gives 12 frames a second. Anything from 0.5 up is held at 30, and zero or a
// negative speed gives 0.001, so the rate never reaches zero.
float Bike::FrameRateOf(float fps)
{
    return std::clamp(fps * ClipRatePerSpeed, MinClipRate, MaxClipRate);
}

void Bike::Start()
{
    // A saved level of 3 gives 9 seconds. Only the golden role counts this down.
    bikeDuration = static_cast<float>(SaveManager::biketime.Value()) + BaseBikeDuration;
    body = GetComponent<engine::Rigidbody2D>();
    // The role is decided here, so `canAttach` has to be set before Start runs.
    if (canAttach) {
        GoldenStart();
        return;
    }
    // Must come before UpgradeWheels, which sets the tap meter's maximum only when this flag is
    // set.
    starterBike = true;
    UpgradeRocket(SaveManager::rocket.Value());
    UpgradeWheels(SaveManager::wheel.Value());
    isIdle = true;
    PlayIdle();
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->RunFlag(RunCharacter::Flag::RidingBike) = true;
    }
}

void Bike::UpgradeRocket(int rocket)
{
    // The id is stored even when the table has no row for it. In that case the tuning keeps its
    // earlier values; on a new bike the speed is then still 0, so StartRocket does nothing.
    rocketType = rocket;
    if (rocket == 0) {
        rocketSpeed = 0.0f;
        rocketTime = 0.0f;
        smokeTime = 0.0f;
    } else if (const Booster* row = FindBooster(rocket)) {
        rocketSpeed = row->speed;
        rocketTime = row->time;
        smokeTime = row->puffInterval;
        // This booster switches between two powers during its burn, so both are kept beside
        // `rocketSpeed`, which UpdateRocket then overwrites each frame.
        if (rocket == WhoopieCushion) {
            whoopieIdlePower = EconomyLoader::Rocket4Speed;
            whoopieBurstPower = EconomyLoader::Rocket4Burst;
        }
    }
    engine::SpriteAnimator* animator = Rocket.Get();
    if (animator == nullptr) {
        return;
    }
    if (rocket >= 1) {
        animator->gameObject()->SetActive(true);
        // Starting the clip and stopping it at once selects this booster's artwork without
        // animating it before it fires.
        animator->PlayFromStart("Rocket_" + std::to_string(rocket));
        animator->Stop();
    } else {
        animator->gameObject()->SetActive(false);
    }
}

void Bike::UpgradeWheels(int wheel)
{
    float speed = 0.0f;
    // An id outside the table leaves the stroke and the bump flag as they were; the sprite name
    // below is still built from it.
    if (WheelSpeed(wheel, speed)) {
        bikeSpeed = speed;
        crik = IsBumpyWheel(wheel);
    }
    for (const auto& handle : Wheels) {
        engine::ToolkitSprite* sprite = handle.Get();
        if (sprite == nullptr) {
            continue;
        }
        sprite->SetSprite("Wheel_" + std::to_string(wheel));
        if (HasRandomStartAngle(wheel)) {
            float angle = static_cast<float>(engine::Random::RangeInt(0, 360));
            sprite->transform()->SetLocalRotation(engine::Quat::AngleZ(angle));
        }
    }
    // A golden bike also fits a wheel, and that must not change the meter, which follows the
    // starter bike's wheel.
    if (starterBike) {
        if (TapMeterLogic* meter = TapMeterLogic::instance.Get()) {
            meter->SetMaxTPS(wheel);
        }
    }
}

// Entries are null for limbs whose handle is empty, so callers check each one.
std::array<engine::SpriteAnimator*, 4> Bike::Limbs() const
{
    return {ArmFront.Get(), ArmBack.Get(), LegFront.Get(), LegBack.Get()};
}

void Bike::PlayIdle()
{
    if (engine::SpriteAnimator* frame = Frame.Get()) {
        frame->PlayFromStart("Idle_Frame");
    }
    // The arms get no idle clip here; they rest on the first frame of whatever clip they have.
    for (engine::SpriteAnimator* arm : {ArmFront.Get(), ArmBack.Get()}) {
        if (arm != nullptr) {
            arm->Stop();
            arm->SetFrame(0);
        }
    }
    if (engine::SpriteAnimator* leg = LegFront.Get()) {
        leg->PlayFromStart("Idle_LegFront");
    }
    if (engine::SpriteAnimator* leg = LegBack.Get()) {
        leg->PlayFromStart("Idle_LegBack");
    }
    // Replaces the rate that the rider's speed last set, which may be close to zero when the bike
    // has just come to a stop.
    SetFrameRate(MaxClipRate);
}

// Ridden calls this repeatedly while the bike moves. Comparing clip names first lets a running
// clip go on; restarting it each time would hold it near its first frame.
void Bike::PlayAnims()
{
    MakeGold();
    std::array<engine::SpriteAnimator*, 4> limbs = Limbs();
    for (std::size_t i = 0; i < limbs.size(); ++i) {
        engine::SpriteAnimator* limb = limbs[i];
        if (limb == nullptr) {
            continue;
        }
        const engine::SpriteAnimationClip* current = limb->CurrentClip();
        if (current == nullptr || current->name != LimbClips[i]) {
            limb->PlayFromStart(LimbClips[i]);
        }
    }
}

void Bike::MakeGold()
{
    engine::SpriteAnimator* frame = Frame.Get();
    if (frame == nullptr) {
        return;
    }
    // Despite the method's name, both roles get their frame clip here.
    const std::string clip = starterBike ? "Bike_Frame" : "Bike_Frame_Golden";
    const engine::SpriteAnimationClip* current = frame->CurrentClip();
    if (current == nullptr || current->name != clip) {
        frame->PlayFromStart(clip);
    }
}

void Bike::ShowAnims()
{
    for (engine::SpriteAnimator* limb : Limbs()) {
        if (limb != nullptr) {
            limb->gameObject()->SetActive(true);
        }
    }
}

void Bike::HideAnims()
{
    for (engine::SpriteAnimator* limb : Limbs()) {
        if (limb != nullptr) {
            limb->gameObject()->SetActive(false);
        }
    }
}

void Bike::StopAnims()
{
    if (engine::SpriteAnimator* frame = Frame.Get()) {
        frame->Stop();
    }
    for (engine::SpriteAnimator* limb : Limbs()) {
        if (limb != nullptr) {
            limb->Stop();
        }
    }
}

void Bike::SetFrameRate(float fps)
{
    float rate = FrameRateOf(fps);
    if (engine::SpriteAnimator* frame = Frame.Get()) {
        frame->SetClipFps(rate);
    }
    for (engine::SpriteAnimator* limb : Limbs()) {
        if (limb != nullptr) {
            limb->SetClipFps(rate);
        }
    }
}

// The wheels have bodies of their own, so they must change type together with the frame; otherwise
// they would go on simulating under a locked bike.
void Bike::PhysLockBike(bool state)
{
    auto type = state ? engine::RigidbodyType2D::Kinematic : engine::RigidbodyType2D::Dynamic;
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->SetBodyType(type);
    }
    for (const auto& handle : Wheels) {
        if (engine::ToolkitSprite* wheel = handle.Get()) {
            if (auto* rb = wheel->GetComponent<engine::Rigidbody2D>()) {
                rb->SetBodyType(type);
            }
        }
    }
}

void Bike::Propel()
{
    if (!starterBike) {
        return;
    }
    // The delay limits only the sound, never the push. Taps at 0, 0.1 and 0.3 seconds give three
    // impulses but two sounds.
    if (bikeSFXDelay <= 0.0f) {
        bikeSFXDelay = PedalSoundDelay;
        SoundManager::PlaySound("bike-pedal-" + std::to_string(bikeSFX));
        // After sound 5 the count returns to 1.
        bikeSFX = bikeSFX >= PedalSoundCount ? 1 : bikeSFX + 1;
    }
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->AddForce({bikeSpeed, 0.0f}, engine::ForceMode2D::Impulse);
    }
    if (TapMeterLogic* meter = TapMeterLogic::instance.Get()) {
        meter->Tap();
    }
}

void Bike::StartRocket()
{
    // Ridden may call this on every frame past the firing point; the flag makes only the first
    // call count. A speed of 0 means no booster is fitted.
    if (rocketEnabled || rocketSpeed <= 0.0f) {
        return;
    }
    if (engine::SpriteAnimator* animator = Rocket.Get()) {
        const std::string clip = "Rocket_" + std::to_string(rocketType);
        // StopRocket pauses this clip instead of rewinding it, so it is played without forcing a
        // restart. The other boosters begin at their first frame.
        if (rocketType == WhoopieCushion) {
            animator->Play(clip);
        } else {
            animator->PlayFromStart(clip);
        }
    }
    rocketEnabled = true;
    isSmoke = true;
    if (const Booster* row = FindBooster(rocketType)) {
        SoundManager::PlaySound(row->sound);
    }
}

void Bike::StopRocket()
{
    // Cleared before the animator check, so the smoke ends even when there is no booster sprite.
    // `rocketEnabled` stays set, which keeps the booster from firing a second time.
    isSmoke = false;
    engine::SpriteAnimator* animator = Rocket.Get();
    if (animator == nullptr) {
        return;
    }
    if (rocketType == WhoopieCushion) {
        animator->Pause();
    } else {
        animator->Stop();
        animator->SetFrame(0);
    }
}

void Bike::CreateSmoke()
{
    const Booster* row = FindBooster(rocketType);
    // Each booster has its own anchor: type 2 looks for "Rocket/Rocket-2-Smoke". Without the
    // anchor or a table row no puff is made.
    engine::Transform* anchor = transform()->Find("Rocket/Rocket-" + std::to_string(rocketType) + "-Smoke");
    if (row == nullptr || anchor == nullptr) {
        return;
    }
    engine::Vec3 at = anchor->position();
    at.x += engine::Random::Range(-row->puffJitter, row->puffJitter);
    at.y += engine::Random::Range(-row->puffJitter, row->puffJitter);
    at.z += PuffDepth;
    const engine::Vec3 scale{row->puffScale, row->puffScale, row->puffScale};
    engine::GameObject* puff = EffectObjects::MakeSmokeObject(SmokeTemplate, at, scale);
    // Pooled puffs must not be destroyed here, since the pool reuses them.
    if (puff != nullptr && !EffectObjects::smokeFromPool) {
        engine::Engine::Current().Destroy(puff, PuffLifetime);
    }
}

void Bike::Update()
{
    // Returning before the timers are touched freezes the sound delays, the golden countdown, the
    // burn and the smoke during a pause.
    if (RunContext::Current().IsPaused()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // The delays may run below zero; their users only test for zero or less.
    bikeSFXDelay -= dt;
    explosionSFXDelay -= dt;
    if (crik) {
        UpdateBumps();
    }
    if (isIdle) {
        engine::SpriteAnimator* frame = Frame.Get();
        if (auto* rb = frame != nullptr ? frame->GetComponent<engine::Rigidbody2D>() : nullptr) {
            // Only the sideways speed is cleared. The vertical part is kept so that the bike can
            // still fall and settle on the ground.
            rb->SetVelocity({0.0f, rb->velocity().y});
        }
        // The starter bike's wheels stand too: left rolling, the start's ripple would creep the bike
        // backwards. A riding golden bike keeps its wheels turning under it.
        if (starterBike) {
            for (const auto& handle : Wheels) {
                engine::ToolkitSprite* sprite = handle.Get();
                if (auto* rb = sprite != nullptr ? sprite->GetComponent<engine::Rigidbody2D>() : nullptr) {
                    rb->SetVelocity({0.0f, rb->velocity().y});
                    rb->SetAngularVelocity(0.0f);
                }
            }
        }
        idleTimer += dt;
        if (idleTimer >= idleTime) {
            idleTimer = 0.0f;
            PlayIdle();
        }
    }
    // Returns at once for the starter bike.
    UpdateGolden(dt);
    if (rocketEnabled) {
        UpdateRocket(dt);
    }
    if (isSmoke) {
        smokeTimer -= dt;
        if (smokeTimer <= 0.0f) {
            // The timer is reset, not topped up, so a frame makes one puff at most. With an
            // interval of 0.02 at 60 frames a second, a puff comes every second frame.
            smokeTimer = smokeTime;
            CreateSmoke();
        }
    }
}

// `crikTrigger` lives on each wheel, so the two hop independently. For a wheel whose angle falls
// as it rolls, 245 to 238 enters the range and hops, the flag then blocks more hops down to 50,
// and at 45 it is cleared. After wrapping past 0 to 355 the wheel hops again on reaching 240.
void Bike::UpdateBumps()
{
    for (const auto& handle : Wheels) {
        engine::ToolkitSprite* sprite = handle.Get();
        if (sprite == nullptr) {
            continue;
        }
        Wheel* wheel = sprite->GetComponent<Wheel>();
        if (wheel == nullptr) {
            continue;
        }
        float z = sprite->transform()->localEulerAngles().z;
        if (z >= BumpStart && z <= BumpEnd && !wheel->crikTrigger) {
            wheel->crikTrigger = true;
            if (auto* rb = sprite->GetComponent<engine::Rigidbody2D>()) {
                rb->AddForce({0.0f, BumpImpulse}, engine::ForceMode2D::Impulse);
            }
        }
        if (z <= BumpStart) {
            wheel->crikTrigger = false;
        }
    }
}

// Runs each frame once the booster has fired. Before the slope it pushes level; from the slope on
// it pushes forward and up and turns the nose. When the burn time is reached it stops the effects,
// and as `rocketEnabled` stays set, later frames take that same branch again.
void Bike::UpdateRocket(float dt)
{
    rocketTimer += dt;
    engine::Rigidbody2D* rb = body.Get();
    if (rocketTimer >= rocketTime) {
        StopRocket();
        if (rb != nullptr) {
            // Undoes the freeze from the slope part of the burn, so the bike can tumble freely
            // again.
            rb->SetFreezeRotation(false);
        }
        return;
    }
    if (rocketType == WhoopieCushion) {
        // The count is tested first because it also indexes the array. A burst lasts one frame:
        // with times 0.01, 0.45 and 0.75, the first frame at or past each time gets the burst
        // power and the next falls back to the idle power. After a long frame, overdue bursts
        // follow one per frame.
        if (numBurstsMade < numWhoopieBursts && rocketTimer >= timedWhoopieBursts[numBurstsMade]) {
            rocketSpeed = whoopieBurstPower;
            ++numBurstsMade;
            SoundManager::PlaySound("whoopie-cushion-" + std::to_string(numBurstsMade), true, true, 0.0f,
                                    WhoopieBurstVolume);
        } else {
            rocketSpeed = whoopieIdlePower;
        }
    }
    if (rb == nullptr) {
        return;
    }
    RunHill* hill = RunContext::Current().Hill();
    // Without a hill the slope counts as starting at x = 0.
    const float slopeStart = hill != nullptr ? hill->SlopeStart() : 0.0f;
    if (transform()->position().x < slopeStart) {
        rb->AddForce({rocketSpeed, 0.0f}, engine::ForceMode2D::Impulse);
        return;
    }
    engine::Transform* rocket = transform()->Find("Rocket");
    engine::Vec2 at = rocket != nullptr ? rocket->position().xy() : rb->position();
    rb->AddForceAtPosition({rocketSpeed, rocketSpeed}, at, engine::ForceMode2D::Impulse);
    // Physics must not turn the body while the line below steers its angle directly.
    rb->SetFreezeRotation(true);
    float angle = rb->rotation();
    // Covers a share of the remaining angle each frame: with dt 0.02 the share is 0.1, so 0
    // degrees becomes 3, then 5.7. The clamp stops a frame longer than 0.2 seconds from
    // overshooting the target.
    rb->SetRotation(angle + (RocketNoseAngle - angle) * std::clamp(dt * RocketNoseRate, 0.0f, 1.0f));
}

// Expects an angle from 0 to 360, and both limits are exclusive. 75 stays on and 100 is thrown;
// 300, which is 60 degrees the other way, stays on. A negative angle would never count as tipped.
bool Bike::IsTippedOver(float zDegrees)
{
    return zDegrees > TipForward && zDegrees < TipBackward;
}

void Bike::Board(Rider& rider, engine::Transform* seat)
{
    rider.Settle(false);
    rider.CopySeatPose(*gameObject(), seat);
    // The rider's own start ride is excluded, so only boarding another bike sets the riding state,
    // adds to the ride count and brings up the tutorial.
    if (gameObject() != rider.StartRide()) {
        rider.SetRiding(Rider::Riding::Bike);
        ++rider.Count(Rider::Counter::BikeRides);
        rider.Tutorial(StringConst::Prefs::Tutorial3, "tilt-icon", 0.1f, false);
    }
}

// Called repeatedly while the rider sits on the bike. It returns false only while a portal holds a
// rider on the starter bike, and then the tilt check is skipped too, so passing through a portal
// cannot throw the rider off.
bool Bike::Ridden(Rider& rider)
{
    rider.PlayAnim("Wobzel_Bike", false);
    const float speed = rider.Speed();
    rider.SetFrameRate(speed);
    // While idle the clips are left alone, since the pedalling clips would replace those PlayIdle
    // started.
    if (!isIdle) {
        ShowAnims();
        PlayAnims();
        SetFrameRate(speed);
    }
    // Tested after the clips are updated, so the idle state takes effect from the next call and
    // the next Update.
    if (speed <= 0.0f) {
        isIdle = true;
    }
    RunHill* hill = RunContext::Current().Hill();
    // With the slope starting at x = 100 the booster fires from x = 75 on. A rider inside a portal
    // does not set it off.
    if (hill != nullptr && rider.Self().transform()->position().x >= hill->SlopeStart() - BoosterLead &&
        !rider.Portaling()) {
        StartRocket();
    }
    if (starterBike) {
        if (rider.Portaling()) {
            rider.PortalHold(*gameObject());
            return false;
        }
        if (IsTippedOver(transform()->eulerAngles().z)) {
            rider.Dismount();
        }
    }
    return true;
}

void Bike::Tap(Rider& rider)
{
    (void)rider;
    Propel();
    // Must follow every stroke: while the flag is set, Update clears the frame's sideways speed
    // and would wipe out the push. On a golden bike Propel does nothing, but the tap still ends
    // the idle look.
    isIdle = false;
}

void Bike::Leave(Rider& rider)
{
    HideAnims();
    StopAnims();
    RideProtocol::HandOnVelocity(rider, *gameObject());
    // Goes through all the meters in the scene rather than the shared instance, and does so for
    // either role.
    for (TapMeterLogic* meter : engine::Engine::Current().FindObjectsOfType<TapMeterLogic>()) {
        meter->HideTapMeter();
    }
    rider.HideBikePedals();
}
