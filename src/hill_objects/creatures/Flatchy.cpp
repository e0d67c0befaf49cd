/*
 * Runs a rideable bird from its lone flaps to its death. Update takes on a character that comes
 * near, turns the bird along its motion and, while nobody has boarded, flaps by timer; after
 * boarding, flaps come from Tap instead. Both kinds go through Flap, which spends a life when
 * ridden, sends out feathers through ShootFeathers and MakeFeather, and hands over to Kill when no
 * lives remain. A collision also ends in Kill, but without the push. The isDead flag stops Update
 * and repeated kills.
 */
#include "hill_objects/creatures/Flatchy.h"

#include <cmath>

#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/Rider.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"

namespace {

constexpr int SoundVariants = 4;
// Moves shorter than this in one update count as standing still, since their direction would be
// mere noise.
constexpr float StillDistance = 1e-5f;
constexpr const char* DeadSprite = "Flatchy_bird_06";
// A burst: 4 to 8 feathers, each drifting off, spinning and fading.
constexpr int MinFeathers = 4;
constexpr int MaxFeathers = 8;
constexpr int FeatherSprites = 4;
constexpr float MinFeatherScale = 1.0f;
constexpr float MaxFeatherScale = 1.5f;
constexpr float MinFade = 0.25f;
constexpr float MaxFade = 0.5f;
// In degrees, so a feather spins by up to two full turns either way.
constexpr int MaxFeatherTurn = 720;
constexpr float MinTurnTime = 0.25f;
constexpr float MaxTurnTime = 1.0f;
constexpr float MinDrift = -0.25f;
constexpr float MaxDrift = 2.0f;
constexpr float DriftTime = 1.0f;

// Steps a sound number round the range 1 to SoundVariants: 3 gives 4, and 4 gives 1 again.
int NextVariant(int n)
{
    return n >= SoundVariants ? 1 : n + 1;
}

} // namespace

void Flatchy::Start()
{
    anim = GetComponent<engine::SpriteAnimator>();
    body = GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->SetFreezeRotation(true);
    }
    // Begins at the placed position; otherwise the first Update would take the distance from the
    // default prevPos as motion.
    prevPos = transform()->position().xy();
}

void Flatchy::Update()
{
    if (RunContext::Current().IsPaused() || isDead) {
        return;
    }
    PickUp();
    const engine::Vec2 pos = transform()->position().xy();
    const engine::Vec2 moved = pos - prevPos;
    // A bird at rest is turned level; one that moved by (1, 1) faces 45 degrees.
    float facing = 0.0f;
    if (moved.Length() > StillDistance) {
        const engine::Vec2 dir = moved.Normalized();
        facing = std::atan2(dir.y, dir.x) * engine::Rad2Deg;
    }
    transform()->SetLocalRotation(engine::Quat::AngleZ(facing));
    prevPos = pos;
    if (!isAttached) {
        flapTimer += engine::Time::deltaTime();
        // The timer starts out equal to flapTime, so an unridden bird flaps on its first running
        // update and then about every 2.5 seconds.
        if (flapTimer >= flapTime) {
            flapTimer = 0.0f;
            Flap(false);
        }
    }
}

void Flatchy::PickUp()
{
    RunCharacter* wobzel = RideProtocol::Character();
    if (wobzel == nullptr || isAttached || wobzel->IsAttached()) {
        return;
    }
    const engine::Vec3 gap = wobzel->Self().transform()->position() - transform()->position();
    // This is a box test, not a circle: a gap of 2.4 in both x and y still boards, while exactly
    // 2.5 in either does not. Depth plays no part.
    if (std::fabs(gap.x) >= pickupDistance || std::fabs(gap.y) >= pickupDistance) {
        return;
    }
    // Set before boarding, so the flag already holds while Board runs; it also ends the lone
    // flaps.
    isAttached = true;
    RideProtocol::Board(*gameObject());
    EconomyLoader::TrackEvent("flatchyRide");
}

void Flatchy::Flap(bool tapFlap)
{
    // Of 8 lives, seven taps lift the bird; the eighth brings life to 0 and kills it before any
    // flap impulse. Lone flaps cost nothing.
    if (isAttached) {
        --life;
    }
    if (life <= 0) {
        Kill(true);
        return;
    }
    if (engine::SpriteAnimator* animator = anim.Get()) {
        if (const engine::SpriteAnimationClip* clip = animator->CurrentClip()) {
            animator->PlayFromStart(clip->name);
        }
    }
    ShootFeathers();
    engine::Rigidbody2D* rb = body.Get();
    if (rb != nullptr) {
        // Clearing the speed lets every impulse start from rest, so quick taps don't add up and a
        // long fall doesn't weaken the flap.
        rb->SetVelocity({});
    }
    float right = loneFlapRight;
    if (tapFlap) {
        SoundManager::PlaySound("flatchy-flap-" + std::to_string(flapSFX));
        flapSFX = NextVariant(flapSFX);
        right = tapFlapRight;
    }
    if (rb != nullptr) {
        rb->AddForce({right, flapUp}, engine::ForceMode2D::Impulse);
    }
}

void Flatchy::Kill(bool propel)
{
    if (isDead) {
        return;
    }
    // Set before the steps below, so that a further call during them returns at once.
    isDead = true;
    SoundManager::PlaySound("flatchy-die");
    // Only the bird's own rider is let go: a rider taken by something else keeps its new ride.
    if (isAttached && RideProtocol::Release(*gameObject())) {
        if (RunCharacter* wobzel = RideProtocol::Character();
            wobzel != nullptr && wobzel->Body() != nullptr) {
            // Stopping the rider first keeps its earlier speed out of the push.
            wobzel->Body()->SetVelocity({});
        }
        if (propel) {
            RideProtocol::Propel(killPropelRight, killPropelUp);
        }
    }
    if (engine::Rigidbody2D* rb = body.Get()) {
        // Lifts the rotation freeze set in Start so the dead body can tumble; Update no longer
        // resets its angle.
        rb->SetConstraints(engine::RigidbodyConstraintsNone);
    }
    if (engine::SpriteAnimator* animator = anim.Get()) {
        // Stopped before the sprite is changed, or the running clip could replace the dead sprite
        // with its next frame.
        animator->Stop();
    }
    if (auto* sprite = GetComponent<engine::ToolkitSprite>()) {
        sprite->SetSprite(DeadSprite);
    }
}

void Flatchy::ShootFeathers()
{
    if (featherShoot > 0) {
        --featherShoot;
        return;
    }
    featherShoot = 1;
    SoundManager::PlaySound("flatchy-fart-" + std::to_string(fartSFX));
    fartSFX = NextVariant(fartSFX);
    // Without a usable template the sound and the skip counter still go ahead; only the feathers
    // are left out.
    if (FeatherTemplate.empty() || !engine::Engine::Current().HasTemplate(FeatherTemplate)) {
        return;
    }
    engine::Vec3 at = transform()->position();
    at.z += 1.0f;
    // The limit is drawn anew on each pass. The first four passes always succeed, but reaching 8
    // takes four further lucky draws in a row, so full bursts are rare.
    for (int made = 0; made < engine::Random::RangeIntInclusive(MinFeathers, MaxFeathers); ++made) {
        MakeFeather(at);
    }
}

void Flatchy::MakeFeather(engine::Vec3 at)
{
    engine::Engine& eng = engine::Engine::Current();
    // Feathers become siblings of the bird, so they don't follow its motion and turning.
    engine::Transform* parent = transform()->parent();
    engine::GameObject* feather =
        eng.Instantiate(FeatherTemplate, parent != nullptr ? parent->gameObject() : nullptr);
    if (feather == nullptr) {
        return;
    }
    feather->SetName("Feather");
    engine::Transform* t = feather->transform();
    t->SetPosition(at);
    const float scale = engine::Random::Range(MinFeatherScale, MaxFeatherScale);
    t->SetLocalScale({scale, scale, scale});
    if (auto* sprite = feather->GetComponent<engine::ToolkitSprite>()) {
        sprite->SetSprite("feather" + std::to_string(engine::Random::RangeIntInclusive(1, FeatherSprites)));
        // Delay and fade last at most 0.5 seconds each, so a feather is invisible by the time the
        // 1 second drift ends and destroys it.
        engine::Tweens::Fade(sprite, 0.0f, engine::Random::Range(MinFade, MaxFade))
            .SetDelay(engine::Random::Range(MinFade, MaxFade))
            .SetEase(engine::Ease::OutCubic);
    }
    const auto turn = static_cast<float>(engine::Random::RangeInt(-MaxFeatherTurn, MaxFeatherTurn));
    engine::Tweens::Rotate(t, turn, engine::Random::Range(MinTurnTime, MaxTurnTime))
        .SetEase(engine::Ease::OutCubic);
    const float left = engine::Random::Range(MinDrift, MaxDrift);
    const float down = engine::Random::Range(MinDrift, MaxDrift);
    engine::Handle<engine::GameObject> handle(feather);
    // Both offsets are negated: draws of 2.0 and -0.25 take the feather 2 units left and 0.25 up.
    // The handle lets the callback cope with a feather that is already gone.
    engine::Tweens::Move(t, {-left, -down, 0.0f}, DriftTime)
        .SetRelative()
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([handle] { KillObject(handle.Get()); });
}

void Flatchy::KillObject(engine::GameObject* obj)
{
    if (obj != nullptr) {
        engine::Engine::Current().Destroy(obj);
    }
}

void Flatchy::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    // Both checks must pass to spare the bird; an object that IsCharacter accepts but that has no
    // RunCharacter still kills it.
    if (!RideProtocol::IsCharacter(*other) || other->GetComponent<RunCharacter>() == nullptr) {
        Kill(false);
    }
}

void Flatchy::Board(Rider& rider, engine::Transform* seat)
{
    ++rider.Count(Rider::Counter::FlatchyRides);
    rider.PlayAnim("Wobzel_Flatchy_Idle", true);
    rider.StopTuck();
    rider.Settle(false);
    rider.CopySeatPose(*gameObject(), seat);
    rider.Tutorial(StringConst::Prefs::Tutorial4, "tap-icon", 0.1f, false);
    rider.SetRiding(Rider::Riding::Animal);
}

void Flatchy::Tap(Rider& rider)
{
    rider.PlayAnim("Wobzel_Flatchy_Flap", false);
    Flap(true);
}

void Flatchy::Leave(Rider& rider)
{
    RideProtocol::HandOnVelocity(rider, *gameObject());
}
