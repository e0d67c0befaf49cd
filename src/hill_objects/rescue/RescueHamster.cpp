/*
 * Runs the hamster ball's ride, driven by a constant force that is on while the finger is held.
 * Awake takes that force from the inner core or the ball itself, Attach frees the ball and pushes
 * nearby bodies away, and Propel and Stop switch the drive, the rolling sound and the runner's
 * animation. The drive's enabled state is shared: it tells a new press from a held one, lets
 * pellets drop and keeps the runner running. Update poses the runner, drops pellets and checks the
 * limits; Explode frees the ball's parts before the burst.
 */
#include "hill_objects/rescue/RescueHamster.h"

#include <algorithm>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/Rider.h"
#include "gameplay/RunAwards.h"
#include "gameplay/RunCharacter.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "hill_objects/hazards/TrashcanHill.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteRendAnim.h"

namespace {

constexpr const char* RollLoop = "hamster-roll-loop";
constexpr const char* VoiceLine = "hamster-vo-";
constexpr const char* EndSound = "hamster-ball-explode";
constexpr const char* GroundName = "Chunk";
constexpr const char* RunClip = "run";
// The shortest ride cap, seconds.
constexpr float MinRideCap = 30.0f;

} // namespace

engine::Handle<RescueHamster> RescueHamster::instance;

void RescueHamster::Awake()
{
    instance = this;
    loops = LoopMuter{RollLoop};
    if (!pelletSpawn) {
        pelletSpawn = transform();
    }
    maxDistance = EconomyLoader::RescueHamsterDist;
    maxIdleTime = EconomyLoader::RescueHamsterIdleTime;
    maxBoostTime = EconomyLoader::RescueHamsterBoostTime;
    // The sign is forced negative, so economy values of 50 and -50 both give -50, a clockwise turn
    // that rolls the ball toward positive x.
    torqueHamster = -std::fabs(EconomyLoader::RescueHamsterTorque);
    // The cap lies above what both clocks can add up to, so it matters for rides limited by
    // distance. Limits of 10 and 12 seconds give 23, raised to 30; limits of 20 and 25 give 46.
    maxTimer = std::max(maxIdleTime + maxBoostTime + 1.0f, MinRideCap);
    if (!body) {
        body = GetComponent<engine::Rigidbody2D>();
    }
    if (engine::Rigidbody2D* ball = body.Get()) {
        // Kinematic until Attach, so that gravity does not disturb the tweened fly-in.
        ball->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
    engine::GameObject* core = hamsterCore.Get();
    // The core's force is used only when the inner drive is on and a core exists; otherwise the
    // ball's own force drives it.
    if (innerDrive && core != nullptr) {
        cf = core->GetComponent<engine::ConstantForce2D>();
    } else {
        cf = GetComponent<engine::ConstantForce2D>();
    }
    // An unused core is switched off, which also makes Update skip its centring.
    if (!innerDrive && core != nullptr) {
        core->SetActive(false);
    }
}

void RescueHamster::Start()
{
    FlyIn({spawnAhead, "shark-fly-in", false, true});
}

void RescueHamster::Attach()
{
    RecordStartDistance();
    if (engine::Rigidbody2D* ball = body.Get()) {
        ball->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    if (engine::ConstantForce2D* roll = cf.Get()) {
        // Only the torque is set here; Propel enables the force on the first press.
        roll->torque = torqueHamster;
    }
    isRiding = true;
    AttachBurst(explosionTemplate, "explosion-tiny");
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->StopWobzelHitSFX();
    }
    PlayHamsterVO();
    if (SpriteRendAnim* anim = spriteAnim.Get()) {
        // The clip is chosen and paused at once, so the runner stands still until the ball is
        // driven or spins fast enough.
        anim->SetAnim(RunClip);
        anim->SetPaused(true);
    }
    BoardCharacter();
    ExplosionForce();
}

void RescueHamster::ExplosionForce()
{
    const engine::Rigidbody2D* ball = body.Get();
    const engine::GameObject* core = hamsterCore.Get();
    const engine::Vec2 at = transform()->position().xy();
    for (engine::Collider2D* collider :
         engine::PhysicsWorld::Get().OverlapCircleAll(at, explosionForceRange)) {
        engine::GameObject* object = collider->gameObject();
        auto* rb = object->GetComponent<engine::Rigidbody2D>();
        // Leaves out the ball, its core and the character, which would otherwise be kicked by the
        // ball's own blast, along with anything that has no body.
        if (rb == nullptr || rb == ball || object == core || object->name() == "Wobzel") {
            continue;
        }
        // The impulse lies along the line from the ball to the object and grows with the distance:
        // 2 units away gets twice the impulse of 1 unit.
        rb->AddForceAtPosition((object->transform()->position().xy() - at) * pushForce, at,
                               engine::ForceMode2D::Impulse);
        if (object->name() == "EyeStick_Eye") {
            if (auto* eye = object->GetComponent<EyeStickEye>()) {
                eye->Trigger(false);
            }
        } else if (object->name() == "TrashcanHill") {
            if (auto* can = object->GetComponent<TrashcanHill>()) {
                can->Trigger();
            }
        }
    }
}

void RescueHamster::Propel()
{
    engine::ConstantForce2D* roll = cf.Get();
    if (roll != nullptr) {
        // Must be read before the force is enabled below. Propel runs on every held frame, and
        // without this test the voice would restart each time.
        if (!roll->enabled()) {
            // A new press.
            PlayHamsterVO();
        }
        roll->SetEnabled(true);
    }
    if (SpriteRendAnim* anim = spriteAnim.Get()) {
        anim->SetPaused(false);
    }
    const engine::Rigidbody2D* ball = body.Get();
    // Only the outer drive gets the extra push for a stuck ball.
    if (!innerDrive && roll != nullptr && ball != nullptr) {
        const float dt = engine::Time::deltaTime();
        if (ball->velocity().x <= stuckBoostVelocityLimit) {
            // Stuck: the push grows on every held frame until the ball rolls again.
            roll->force += engine::Vec2{1.0f, 1.0f} * (stuckBoostRate * dt);
            // The torque is negative, so subtracting strengthens it. With a rate of 10 and frames
            // of 0.02 seconds, each held frame adds 0.2, or 10 after one second.
            roll->torque -= stuckBoostRate * dt;
        } else {
            // Once the ball moves faster than the limit, the built-up push is dropped and the
            // plain torque returns.
            roll->force = {};
            roll->torque = torqueHamster;
        }
    }
    isBoosting = true;
    // Starts the loop once per press; Stop clears the flag for the next one.
    if (!playingMoveSound) {
        SoundManager::PlaySound(RollLoop, false, true);
        playingMoveSound = true;
    }
}

void RescueHamster::Stop()
{
    if (engine::ConstantForce2D* roll = cf.Get()) {
        roll->SetEnabled(false);
    }
    if (SpriteRendAnim* anim = spriteAnim.Get()) {
        anim->SetPaused(true);
    }
    isBoosting = false;
    SoundManager::StopSound(RollLoop);
    playingMoveSound = false;
}

void RescueHamster::PlayHamsterVO()
{
    // Silences every line first, so two voices never overlap; the pick below covers the same
    // numbers, 1 to numClips.
    for (int i = 1; i <= numClips; ++i) {
        SoundManager::StopSound(VoiceLine + std::to_string(i));
    }
    SoundManager::PlaySound(VoiceLine + std::to_string(engine::Random::RangeIntInclusive(1, numClips)));
}

void RescueHamster::Update()
{
    if (MuteLoopsWhilePaused()) {
        return;
    }
    if (exploded) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (engine::GameObject* core = hamsterCore.Get(); core != nullptr && core->activeSelf()) {
        engine::Transform* t = core->transform();
        const engine::Vec3 local = t->localPosition();
        // A core that has drifted too far is put back at the centre, not at the edge of its range;
        // its depth is kept.
        if (local.xy().Length() > maxCoreOffset) {
            t->SetLocalPosition({0.0f, 0.0f, local.z});
        }
    }
    // The pose and the pellets come before the riding check, so the runner also stays upright
    // while the ball turns during the fly-in.
    RunnerPose();
    DropPellets(dt);
    if (!isRiding) {
        return;
    }
    // Measures one unbroken flight: a frame on the ground resets it, so two hops of 2 seconds do
    // not add up to 4.
    if (onGround) {
        timeOffGround = 0.0f;
    } else {
        timeOffGround += dt;
        if (timeOffGround >= maxTimeOffGround) {
            RunAwards::Earn(StringConst::Achieve::hamster_airtime);
        }
    }
    RideLimits(dt);
}

void RescueHamster::RunnerPose()
{
    SpriteRendAnim* anim = spriteAnim.Get();
    if (anim == nullptr) {
        return;
    }
    if (engine::Transform* upright = anim->transform()->parent()) {
        // Sets the world rotation of the runner's parent, cancelling the ball's roll on each
        // frame.
        upright->SetRotation(engine::Quat::Identity());
    }
    PoseHat(anim->GetCurFrame());
    if (!isRiding) {
        return;
    }
    const engine::Rigidbody2D* ball = body.Get();
    const engine::ConstantForce2D* roll = cf.Get();
    // A ball still spinning fast in either direction keeps the runner going after the finger
    // lifts. A slow ball pauses it only when the drive is off; with the drive on, the state set by
    // Propel stands.
    if (ball != nullptr && std::fabs(ball->angularVelocity()) > runningSpin) {
        anim->SetPaused(false);
    } else if (roll == nullptr || !roll->enabled()) {
        anim->SetPaused(true);
    }
}

void RescueHamster::PoseHat(int frame)
{
    engine::Transform* hat = hatPos.Get();
    if (hat == nullptr || frame < 0) {
        return;
    }
    const auto f = static_cast<std::size_t>(frame);
    // The two tables are checked separately, so they may differ in length. With 8 positions and 6
    // turns, frame 6 moves the hat and leaves its last turn.
    if (f < hatAnimPos.size()) {
        const engine::Vec3 local = hat->localPosition();
        hat->SetLocalPosition({hatAnimPos[f].x, hatAnimPos[f].y, local.z});
    }
    if (f < hatAnimRot.size()) {
        hat->SetLocalRotation(engine::Quat::AngleZ(hatAnimRot[f]));
    }
}

void RescueHamster::DropPellets(float dt)
{
    const engine::ConstantForce2D* roll = cf.Get();
    // `pelletsMade` only grows, so the cap is on the pellets dropped over the creature's life, not
    // on those still lying around.
    if (roll == nullptr || !roll->enabled() || pelletTemplate.empty() || pelletsMade >= maxPellets) {
        return;
    }
    timeToNextPellet -= dt;
    if (timeToNextPellet > 0.0f) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    const engine::Transform* spawn = pelletSpawn.Get();
    const engine::Vec3 at = spawn != nullptr ? spawn->position() : transform()->position();
    if (eng.HasTemplate(pelletTemplate)) {
        engine::GameObject* pellet = eng.Instantiate(pelletTemplate, gameObject()->parent());
        if (pellet != nullptr) {
            pellet->transform()->SetPosition(at);
            pellet->transform()->SetRotation(engine::Quat::Identity());
            if (auto* sprite = pellet->GetComponent<engine::ToolkitSprite>();
                sprite != nullptr && !pelletSprites.empty()) {
                const int pick = engine::Random::RangeInt(0, static_cast<int>(pelletSprites.size()));
                sprite->SetSprite(pelletSprites[static_cast<std::size_t>(pick)]);
            }
            // Dead handles are removed before each addition, so the list does not grow with
            // pellets that are gone.
            std::erase_if(pelletsSpawned,
                          [](const engine::Handle<engine::GameObject>& held) { return !held; });
            pelletsSpawned.emplace_back(pellet);
        }
    }
    // Adding instead of assigning carries the overshoot: at -0.01 with a gap of 0.5 the next wait
    // is 0.49. The count rises even if no pellet was made, so failed tries also end at the cap.
    timeToNextPellet += pelletFrequency;
    ++pelletsMade;
}

int RescueHamster::GetPelletsSpawned() const
{
    int live = 0;
    for (const engine::Handle<engine::GameObject>& held : pelletsSpawned) {
        const engine::GameObject* pellet = held.Get();
        // A handle may still resolve while its pellet is being destroyed, hence the extra check;
        // inactive pellets do not count either.
        live += pellet != nullptr && !pellet->IsDestroying() && pellet->activeInHierarchy() ? 1 : 0;
    }
    return live;
}

void RescueHamster::RideLimits(float dt)
{
    CountRideTime(dt);
    if (RideLimitReached()) {
        Explode();
    }
    // The limit above may just have ended the ride, and the time cap must not run on after that.
    if (exploded) {
        return;
    }
    timeRunning += dt;
    if (timeRunning >= maxTimer) {
        Explode();
    }
}

void RescueHamster::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject == nullptr) {
        return;
    }
    if (collision.gameObject->name() == GroundName) {
        onGround = true;
    }
    const int powerLine = engine::PhysicsWorld::Get().layers().NameToLayer("PowerLine");
    // The test for a negative index keeps a layer that does not exist from matching.
    if (isRiding && powerLine >= 0 && collision.gameObject->layer() == powerLine) {
        if (RunCharacter* wobzel = RideProtocol::Character()) {
            wobzel->HitSFXPowerLine();
        }
    }
}

void RescueHamster::OnCollisionExit2D(const engine::Collision2D& collision)
{
    if (collision.gameObject != nullptr && collision.gameObject->name() == GroundName) {
        onGround = false;
    }
}

void RescueHamster::Explode()
{
    if (!BeginExplode()) {
        return;
    }
    // The body's motion is read here, while the ball is still whole and before its parts are
    // detached.
    LetGoWithSound(EndSound, body.Get());
    engine::Transform* parent = transform()->parent();
    for (const engine::Handle<engine::Rigidbody2D>& held : ballParts) {
        if (engine::Rigidbody2D* part = held.Get()) {
            part->gameObject()->SetActive(true);
            // The parts move to the creature's parent and keep their world pose. Left as children,
            // they would be destroyed together with the creature.
            part->transform()->SetParent(parent, true);
        }
    }
    BurstAndGo(explosionTemplate, debrisTemplate, debrisCount);
}

void RescueHamster::Board(Rider& rider, engine::Transform* seat)
{
    rider.Settle(false);
    rider.SetColliderEnabled(false);
    // The hat goes on only when the seat's pose could be copied.
    if (rider.CopySeatPose(*gameObject(), seat)) {
        rider.HatOnSeat(seat, "Animation/HatSprite");
    }
    rider.Tutorial(StringConst::Prefs::Tutorial11, "tutorial-rescue-hamster", 0.5f, true);
    rider.SetRiding(Rider::Riding::Animal);
    if (++rider.Count(Rider::Counter::HamsterRides) >= RideAchievementCount) {
        rider.EarnAchievement(StringConst::Achieve::hamster_rides);
    }
}

bool RescueHamster::Ridden(Rider& rider)
{
    // Clears any turn of the rider's own, so it keeps to the rotation of whatever it is attached
    // to.
    rider.Self().transform()->SetLocalRotation(engine::Quat::Identity());
    return true;
}

void RescueHamster::Hold(Rider& rider)
{
    (void)rider;
    Propel();
}

void RescueHamster::Release(Rider& rider)
{
    (void)rider;
    Stop();
}
