/*
 * Runs a hovering bird through its states: empty, loaded, counting down to a shot, or dead. A
 * collision either loads it through `Swallow` or ends it through `Die`; loading starts the swing
 * and the loop sound. Lifting the finger only sets the countdown, which `FixedUpdate` runs down
 * until `LaunchWobzelFinal` throws the rider. `wobzelAttached`, `aboutToLaunch` and `isDead` carry
 * the state between the per-frame step, the physics step and the ride calls. A pause holds the bob
 * and the swing and cancels a pending shot.
 */
#include "hill_objects/creatures/BirdCannon.h"

#include <cmath>

#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/Rider.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHud.h"
#include "hill_objects/creatures/BirdCannonLeg.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteRendAnim.h"

namespace {

// The rider's clip in the cannon, held on its first frame.
constexpr const char* RiderClip = "Wobzel_4";
constexpr const char* Loop = "bird-canon-loop";
// A prefix: `StartTween` adds the numbers 1 to 4.
constexpr const char* Creak = "bird-canon-creak-";
constexpr const char* BackupMouthName = "BackupMouth";
// The launch clouds and the camera's kick.
constexpr float CloudScale = 2.0f;
constexpr int MinClouds = 10;
constexpr int MaxClouds = 14;
constexpr float ShakeTime = 0.55f;
constexpr float ShakeIntensity = 0.2f;

} // namespace

void BirdCannon::Start()
{
    startPosition = transform()->position();
    selfRB = GetComponent<engine::Rigidbody2D>();
    selfRend = GetComponent<engine::ToolkitSprite>();
    launchPower = EconomyLoader::HillBirdCannonPowerBase;
    engine::ToolkitSprite* mouth = mouthSprite.Get();
    // With no mouth there is nothing to copy; the backup handle stays empty and `Update` never
    // swaps.
    if (mouth == nullptr) {
        return;
    }
    engine::Transform* original = mouth->transform();
    engine::GameObject* copy = engine::Engine::Current().Instantiate(*mouth->gameObject());
    if (copy == nullptr) {
        return;
    }
    // The copy takes the mouth's world pose before it is parented to the bird, so it lies exactly
    // over the original.
    copy->transform()->SetPosition(original->position());
    copy->transform()->SetRotation(original->rotation());
    copy->transform()->SetParent(transform(), true);
    copy->SetName(BackupMouthName);
    backupMouthSprite = copy->GetComponent<engine::ToolkitSprite>();
    copy->SetActive(false);
}

void BirdCannon::Update()
{
    if (RunContext::Current().IsPaused()) {
        if (sequence.IsPlaying()) {
            sequence.Pause();
        }
        if (wobzelAttached) {
            SoundManager::changeVolume(Loop, 0.0f);
        }
        return;
    }
    // Returning before the bob matters: writing the position each frame would hold a dead bird in
    // the air against its falling body.
    if (isDead) {
        return;
    }
    engine::ToolkitSprite* self = selfRend.Get();
    // The backup steps in only while the bird's own sprite is drawn, and only once, as its handle
    // is then cleared.
    if (!mouthSprite && self != nullptr && self->enabled() && backupMouthSprite) {
        backupMouthSprite->gameObject()->SetActive(true);
        mouthSprite = backupMouthSprite;
        backupMouthSprite = nullptr;
    }
    // The sine is taken in double so that a long game time keeps its precision. With speed 1 and
    // height 1 the bird is at its start height at time 0 and one unit above it at about 1.57
    // seconds.
    const auto bob = static_cast<float>(std::sin(engine::Time::time() * static_cast<double>(hoverSpeed)));
    transform()->SetPosition({startPosition.x, startPosition.y + hoverHeight * bob, startPosition.z});
    if (wobzelAttached) {
        // Resumes the swing that the pause branch stopped.
        if (!sequence.IsPlaying()) {
            sequence.Play();
        }
        SoundManager::changeVolume(Loop, 1.0f);
    }
}

void BirdCannon::FixedUpdate()
{
    // A pause drops the shot but not the rider, who stays loaded until another release arms the
    // bird again.
    if (RunContext::Current().IsRecentlyPaused()) {
        aboutToLaunch = launchFrameInactive;
        // After a release the counter is 2; the next two steps take it to 1 and 0, and the step
        // after that fires. At -1 no branch applies.
        shotArmed = false;
    } else if (aboutToLaunch > launchFrameActive) {
        --aboutToLaunch;
    } else if (aboutToLaunch == launchFrameActive) {
        // The step after the countdown ran out: the third after the release.
        LaunchWobzelFinal();
    }
}

void BirdCannon::OnDestroy()
{
    sequence.Kill();
    if (wobzelAttached) {
        SoundManager::StopSound(Loop);
    }
}

void BirdCannon::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject == nullptr) {
        return;
    }
    // The character is sorted out first, so touching the bird never kills it, even when boarding
    // is refused.
    if (RideProtocol::IsCharacter(*collision.gameObject)) {
        if (RideProtocol::CanBoard() && !isDead) {
            Swallow();
        }
    } else if (collision.rigidbody != nullptr && !wobzelAttached) {
        Die();
    }
}

void BirdCannon::Swallow()
{
    // With the box off, the rider inside cannot collide with it again. No method of this class
    // turns it back on.
    if (auto* box = GetComponent<engine::BoxCollider2D>()) {
        box->SetEnabled(false);
    }
    wobzelAttached = true;
    RideProtocol::Board(*gameObject());
    if (RunHud* hud = RunHud::Current()) {
        hud->RunTutorial(StringConst::Prefs::Tutorial15, "tutorial-bird-cannon", 0.0f, true);
    }
    Punch();
    StartTween();
    SoundManager::PlaySound("bird-canon-suck");
    SoundManager::PlaySound(Loop, false, true);
}

void BirdCannon::Die()
{
    isDead = true;
    // The swing has to end before physics takes over, or both would set the rotation.
    sequence.Kill();
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetConstraints(engine::RigidbodyConstraintsNone);
    }
    for (const auto& clip : animations) {
        if (SpriteRendAnim* anim = clip.Get()) {
            anim->Stop();
        }
    }
    for (const auto& handle : legs) {
        if (BirdCannonLeg* leg = handle.Get()) {
            // Read by `BirdCannonLeg::Update`, which then leaves the leg at its last angle.
            leg->stopped = true;
        }
    }
}

void BirdCannon::LaunchWobzel()
{
    if (!RunContext::Current().IsRecentlyPaused()) {
        // A repeated call before the shot starts the countdown over from 2.
        aboutToLaunch = launchFrameDelay;
        shotArmed = true;
    }
}

void BirdCannon::LaunchWobzelFinal()
{
    // Disarmed before anything else, so a shot refused by the pause check below is not tried again
    // on the next step.
    aboutToLaunch = launchFrameInactive;
    shotArmed = false;
    if (RunContext::Current().IsRecentlyPaused()) {
        return;
    }
    // Cleared before the swing is killed further down; while it is set, `Update` plays the
    // sequence and turns the loop up.
    wobzelAttached = false;
    // Only the bird's own rider leaves: a bird whose rider was taken by something else fires empty.
    RunCharacter* wobzel = RideProtocol::Character();
    if (wobzel != nullptr && RideProtocol::Rides(*gameObject())) {
        if (engine::Rigidbody2D* body = wobzel->Body()) {
            body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        }
        RideProtocol::Release(*gameObject());
        engine::Transform* clouds = cloudPos.Get();
        const engine::Vec3 at =
            clouds != nullptr ? clouds->position() : wobzel->Self().transform()->position();
        wobzel->CloudBurst(CloudScale, at, engine::Random::RangeIntInclusive(MinClouds, MaxClouds));
        // The direction is read while the swing's angle still stands. At 45 degrees, right is
        // about (0.71, 0.71), so a power of 1000 throws with about (707, 707).
        RideProtocol::Throw(transform()->right().xy() * launchPower, 0.0f);
    }
    sequence.Kill();
    Shake();
    // The camera kicks for an empty shot too, as long as there is a character.
    if (FollowTarget* follower = wobzel != nullptr ? wobzel->CameraFollower() : nullptr) {
        follower->DoShake(ShakeTime, ShakeIntensity);
    }
    SoundManager::StopSound(Loop);
    SoundManager::PlaySound("bird-canon-launch");
}

void BirdCannon::StartTween()
{
    sequence.Kill();
    engine::Transform* self = transform();
    const float segment = rotationSegmentDuration;
    auto creak = [](int n) { return [n] { SoundManager::PlaySound(Creak + std::to_string(n)); }; };
    // The first turn back to level keeps the tweens' default ease.
    sequence = engine::Sequence::Create();
    // From the second cycle on the bird is already level here, so this turn is the pause between
    // swings. With the default settings a cycle lasts 1 + 4 × 0.5 = 3 seconds.
    sequence.Append(engine::Tweens::Rotate(self, 0.0f, rotationDelay)).AppendCallback(creak(1));
    sequence.Append(engine::Tweens::Rotate(self, rotationAngle, segment).SetEase(engine::Ease::InOutCubic))
        .AppendCallback(creak(2));
    sequence.Append(engine::Tweens::Rotate(self, 0.0f, segment).SetEase(engine::Ease::InOutCubic))
        .AppendCallback(creak(3));
    sequence.Append(engine::Tweens::Rotate(self, -rotationAngle, segment).SetEase(engine::Ease::InOutCubic))
        .AppendCallback(creak(4));
    sequence.Append(engine::Tweens::Rotate(self, 0.0f, segment).SetEase(engine::Ease::InOutCubic));
    sequence.SetLoops(-1);
}

void BirdCannon::Punch()
{
    engine::Tweens::PunchScale(transform(), {0.1f, 0.2f, 0.0f}, 0.3f, 1000, 1.0f);
}

void BirdCannon::Shake()
{
    engine::Tweens::PunchScale(transform(), {0.5f, -0.5f, 0.0f}, 0.1f, 5, 1.0f);
}

void BirdCannon::StopTween()
{
    sequence.Kill();
}

void BirdCannon::Board(Rider& rider, engine::Transform* seat)
{
    rider.PlayAnim(RiderClip, true);
    // Follows `PlayAnim`, since it is the clip just started that has to be frozen.
    rider.HoldAnimFrame();
    rider.StopTuck();
    rider.Settle(false);
    rider.SetColliderEnabled(false);
    rider.SitOnSeat(*gameObject(), seat, 0.0f);
    rider.SetRiding(Rider::Riding::Animal);
}

bool BirdCannon::Ridden(Rider& rider)
{
    // Clears any turn of the rider's own, leaving it aligned with its parent.
    rider.Self().transform()->SetLocalRotation(engine::Quat::Identity());
    rider.PlayAnim(RiderClip, true);
    rider.HoldAnimFrame();
    return true;
}

void BirdCannon::Release(Rider& rider)
{
    (void)rider;
    // The rider is not let go yet; that happens in `LaunchWobzelFinal` when the countdown ends.
    LaunchWobzel();
}

void BirdCannon::Leave(Rider& rider)
{
    using A = StringConst::Achieve;
    // Raised before use, so the launch just made counts towards the achievement steps.
    const int launches = ++rider.Count(Rider::Counter::BirdCannonLaunches);
    rider.EarnAchievementSteps(launches, A::birdcannon_launch_a, A::birdcannon_launch_b,
                               A::birdcannon_launch_c);
}
