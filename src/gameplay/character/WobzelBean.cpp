/*
 * Carries out the character's boost and keeps count of what it collects. Stars add up to beans,
 * each accepted swipe in UseBean spends one unless it is free or unlimited, and the counts are
 * passed on to the HUD when there is one. UseBean makes all its refusals first, then lets go of
 * any holder, pushes nearby bodies, resets the speed and adds the impulse, and after that starts
 * the clip, sound and effects. Timed routines later end the two grace flags and change the boost
 * clip for the tuck.
 */
#include <cmath>
#include <string>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillHazards.h"
#include "gameplay/HillRides.h"
#include "gameplay/RunHud.h"
#include "gameplay/SpecialFartControl.h"
#include "gameplay/character/Wobzel.h"
#include "presentation/SoundManager.h"

namespace {

// Seconds a boost is refused after a boost.
constexpr float BoostBeanTimer = 0.25f;
// Seconds before an air clip may follow a boost.
constexpr float BoostAirBeanDelay = 0.5f;
// The boost's push on what is near: its reach and strength.
constexpr float ExplodeRadius = 2.0f;
constexpr float ExplodeStrength = 0.75f;
// A swipe breaks out of the whale bird only within this distance of straight against its facing.
constexpr float WhaleEscapeTolerance = 0.6f;
// Shorter vectors have no direction.
constexpr float MinDirectionLength = 0.00001f;
// The boost's own puffs.
constexpr float BoostPuffScale = 1.5f;
constexpr int BoostPuffs = 5;
constexpr int BeanFartSounds = 4;
constexpr float StarVolume = 0.5f;

engine::Vec2 DirectionOf(engine::Vec2 v)
{
    return v.Length() < MinDirectionLength ? engine::Vec2{} : v * (1.0f / v.Length());
}

engine::Vec3 DirectionOf(engine::Vec3 v)
{
    float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length < MinDirectionLength ? engine::Vec3{} : v * (1.0f / length);
}

// The part of a speed that agrees with the swipe: kept when both point the same way, else 0.
float Agreeing(float speed, float swipe)
{
    return (speed > 0.0f && swipe > 0.0f) || (speed < 0.0f && swipe < 0.0f) ? speed : 0.0f;
}

} // namespace

// The direction is used as given: its length scales the impulse, and the whale test expects it to
// be about 1. A free bean skips the count and the cost, but not the delay or the whale test.
void Wobzel::UseBean(engine::Vec2 direction, bool freeBean)
{
    RunHud* hud = RunHud::Current();
    if (isSkullDeath) {
        return;
    }
    if (!freeBean && BeanCount <= 0) {
        if (hud != nullptr) {
            hud->RunTutorial(StringConst::Prefs::Tutorial8, "star-icon", 0.0f, true);
            hud->DoFlashBeans();
        }
        return;
    }
    if (BeanTimer > 0.0f) {
        return;
    }
    engine::GameObject* holder = isAttached ? AttachedObject.Get() : nullptr;
    if (holder != nullptr && holder->GetComponent<WhaleBirdHold>() != nullptr) {
        engine::Vec2 facing = DirectionOf(holder->transform()->right().xy());
        // With a facing of (1, 0) the swipe must end near (-1, 0). The swipe (-0.8, 0.6) is about
        // 0.63 away and is refused; for unit vectors the limit of 0.6 is roughly 35 degrees to
        // either side.
        if (engine::Vec2::Distance(facing * -1.0f, direction) > WhaleEscapeTolerance) {
            return;
        }
    }
    if (!freeBean && !hasInfiniteBean) {
        --BeanCount;
        if (hud != nullptr) {
            hud->AnimateBean(false);
        }
    }
    if (hud != nullptr) {
        hud->UpdateBeanCount(BeanCount);
    }
    // Set only once the boost is accepted, so a refused swipe costs neither a bean nor a wait.
    BeanTimer = BoostBeanTimer;
    ++beanBoost;
    if (hud != nullptr) {
        hud->DoFlashBeans();
    }
    DetachWobzel();
    Explode();
    // Clears the way for a new air clip, while airBeanDelay keeps it from replacing the boost clip
    // at once.
    isPlayingAirAnimation = false;
    airBeanDelay = BoostAirBeanDelay;
    isSpike = false;
    RestorePhysics();
    transform()->SetLocalRotation(engine::Quat::Identity());
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->SetAngularVelocity(0.0f);
        engine::Vec2 v = rb->velocity();
        // Speed against the swipe is dropped so that it can't eat up the impulse: a velocity of
        // (10, -40) with the swipe (0.6, 0.8) becomes (10, 0) before the force is added.
        rb->SetVelocity({Agreeing(v.x, direction.x), Agreeing(v.y, direction.y)});
        float impulse = EconomyLoader::WobzelBeanBase +
                        EconomyLoader::WobzelAtomicMult * static_cast<float>(SaveManager::atomic.Value());
        rb->AddForce(direction * impulse, engine::ForceMode2D::Impulse);
    }
    PlayAnim("Wobzel_Bean", false);
    RestartTuck();
    Fart();
    EconomyLoader::TrackEvent("usedBeanBoost");
    // A timer left from the boost before would end the new grace early, so it is stopped first.
    StopRoutine(spikeGraceTimer);
    spikeGrace = true;
    spikeGraceTimer = StartRoutine(EndSpikeGrace(spikeGraceTime));
}

void Wobzel::RestartTuck()
{
    StopRoutine("ChangeAnimTuck");
    StartRoutine("ChangeAnimTuck", ChangeAnimTuck());
}

engine::Routine Wobzel::ChangeAnimTuck()
{
    co_await engine::WaitGame{ANIM_TUCK_WAIT};
    // Tested after the wait, since an air clip or a pause may have begun meanwhile. If so, the
    // tuck is dropped, not postponed.
    if (!isPlayingAirAnimation && !GameManager::IsPaused()) {
        currAnim = 0;
        PlayAnim(animCycle[0], false);
    }
}

engine::Routine Wobzel::EndSpikeGrace(float seconds)
{
    co_await engine::WaitGame{seconds};
    spikeGrace = false;
    // Forgets the handle so that the next boost doesn't try to stop a routine that has ended.
    spikeGraceTimer = 0;
}

engine::Routine Wobzel::EndBoostEffectGrace(float seconds)
{
    co_await engine::WaitGame{seconds};
    boostEffectGrace = false;
    boostEffectGraceTimer = 0;
}

void Wobzel::Explode()
{
    engine::Vec3 centre = transform()->position();
    auto& world = engine::Engine::Current().Service<engine::PhysicsWorld>();
    for (engine::Collider2D* collider : world.OverlapCircleAll(centre.xy(), ExplodeRadius)) {
        engine::Rigidbody2D* rb = collider->gameObject()->GetComponent<engine::Rigidbody2D>();
        if (rb == nullptr || collider->gameObject()->name() == "Wobzel") {
            continue;
        }
        engine::Vec3 o = collider->transform()->position() - centre;
        engine::Vec3 d = DirectionOf(o);
        // The push weakens with distance: at 0.5 units it is (2 - 0.5) * 0.75 = 1.125, at 1 unit
        // 0.75, and at 2 units nothing. A body exactly at the centre has no direction and gets
        // none.
        engine::Vec3 push = (d * 2.0f - o) * ExplodeStrength;
        rb->AddForceAtPosition({push.x, push.y}, centre.xy(), engine::ForceMode2D::Impulse);
        if (collider->gameObject()->name() == "EyeStick_Eye") {
            if (auto* eye = collider->gameObject()->GetComponent<EyeStickEyePart>()) {
                eye->Trigger(false);
            }
        }
    }
}

void Wobzel::Fart()
{
    SpecialFartControl* effects = FartEffects.Get();
    if (effects != nullptr) {
        if (effects->HasRunningEffect()) {
            effects->StopFart();
        }
        effects->StopLastScreamSFX();
        effects->Fart();
    }
    StopRoutine(boostEffectGraceTimer);
    // Must be set before CheckFart below, which would otherwise stop the new effect at once if the
    // clip isn't the boost's.
    boostEffectGrace = true;
    boostEffectGraceTimer = StartRoutine(EndBoostEffectGrace(boostEffectGraceTime));
    StopWobzelHitSFX();
    if (effects == nullptr || !effects->HasEffectTemplate()) {
        FartClouds(BoostPuffScale, 0.0f, BoostPuffs);
        StopWobzelHitSFX();
        SoundManager::PlaySound("beans-" + std::to_string(beanFartSFX));
        // Runs 1, 2, 3, 4 and back to 1, since 4 % 4 + 1 is 1.
        beanFartSFX = beanFartSFX % BeanFartSounds + 1;
    }
    CheckFart();
}

void Wobzel::CheckFart()
{
    SpecialFartControl* effects = FartEffects.Get();
    engine::SpriteAnimator* animator = anim.Get();
    if (effects == nullptr || !effects->HasRunningEffect() || animator == nullptr || !animator->Playing()) {
        return;
    }
    effects->CheckFart();
    const engine::SpriteAnimationClip* clip = animator->CurrentClip();
    if ((clip == nullptr || clip->name != "Wobzel_Bean") && !boostEffectGrace) {
        effects->StopFart();
    }
}

void Wobzel::CollectStar()
{
    SoundManager::PlaySound("collect-star", true, true, 0.0f, StarVolume);
    int step = isGrinder ? 2 : (isSuperGrinder ? 3 : 1);
    StarCount += step;
    if (GameManager* run = GameManager::instance.Get()) {
        run->ledger.SetStars(StarCount);
    }
    RunHud* hud = RunHud::Current();
    if (hud != nullptr) {
        hud->SetStars(StarCount);
    }
    if (BeanCount < MaxBeanCount) {
        EarnedBean += step;
        if (hud != nullptr) {
            hud->UpdateBeanLid(EarnedBean, EarnBean);
        }
        if (EarnBean > 0 && EarnedBean >= EarnBean) {
            // Taken off before CollectBean, which may set EarnedBean to 0; subtracting afterwards
            // would then make it negative. The rest carries over: 9 plus a step of 3 with EarnBean
            // at 10 leaves 2.
            EarnedBean -= EarnBean;
            CollectBean(false);
        }
    }
    if (hud != nullptr) {
        hud->RunTutorial(StringConst::Prefs::Tutorial5, "star-icon", 0.0f, true);
    }
}

void Wobzel::CollectBean(bool force)
{
    SoundManager::PlaySound("get-beans");
    RunHud* hud = RunHud::Current();
    if (hud != nullptr) {
        hud->AnimateBean(true);
        hud->UpdateBeanLid(0, EarnBean);
    }
    ++BeanCount;
    // A forced bean may go past MaxBeanCount. Otherwise reaching the limit, not just passing it,
    // also clears the progress towards the next bean.
    if (!force && BeanCount >= MaxBeanCount) {
        BeanCount = MaxBeanCount;
        EarnedBean = 0;
    }
    if (hud != nullptr) {
        hud->UpdateBeanCount(BeanCount);
    }
    EconomyLoader::TrackEvent("collectBeanBoost");
}

void Wobzel::CollectTicket()
{
    SoundManager::PlaySound("ticket-grab");
    hasTicket = true;
    ++ticketCollects;
    if (RunHud* hud = RunHud::Current()) {
        hud->UpdateTicketCount(true, false);
        hud->RunTutorial(StringConst::Prefs::Tutorial6, "ticket-icon", 0.0f, true);
    }
    EconomyLoader::TrackEvent("collectedTicket");
    using A = StringConst::Achieve;
    if (SaveManager::currentWorld == 0) {
        EarnSteps(ticketCollects, A::W1::ticket_a, A::W1::ticket_b, A::W1::ticket_c);
    }
    if (isRidingAnimal && AttachedName() == "RescueSlug") {
        Earn(A::slug_ticket);
    }
}

void Wobzel::UseAsteroidCream()
{
    if (asteroidCreamUsesLeft > 0) {
        --asteroidCreamUsesLeft;
        engine::Log::Info("POWERUP: " + std::to_string(asteroidCreamUsesLeft) + " uses left");
        // Stays active while uses remain; the call that brings them to 0, or finds them there,
        // switches it off.
        if (asteroidCreamUsesLeft > 0) {
            return;
        }
    }
    asteroidCreamIsActive = false;
}

void Wobzel::ActivateAsteroidCream()
{
    // Activating costs a use, and a second call while active changes nothing.
    if (!asteroidCreamIsActive && asteroidCreamUsesLeft > 0) {
        --asteroidCreamUsesLeft;
        asteroidCreamIsActive = true;
    }
}
