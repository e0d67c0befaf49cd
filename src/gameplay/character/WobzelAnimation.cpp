// The character's clips, its scream and smoke in a fast fall, its visibility and its hit sounds.

#include <string>
#include <utility>

#include "gameplay/EffectObjects.h"
#include "gameplay/character/Wobzel.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "gameplay/SpecialFartControl.h"
#include "presentation/SoundManager.h"

namespace {

constexpr const char* FlipClip = "Wobzel_Flip";
constexpr const char* FallClip = "Wobzel_Fall";
// The flip's upright body rises this far above the character's centre.
constexpr float UprightFlipRise = 0.5f;
// Vertical speeds (world units per second) of a fast rise (the air clips) and a fast fall.
constexpr float AirClipRise = 30.0f;
constexpr float FallClipDrop = -65.0f;
constexpr float ScreamPitch = 1.1f;
// Falling smoke: the puff's size, how far along its up it sits, and its depth behind the character.
constexpr float SmokeScaleMin = 0.5f;
constexpr float SmokeScaleMax = 0.75f;
constexpr float SmokeRise = 0.5f;
constexpr float SmokeTrail = 0.01f;
constexpr float SmokeDepth = 0.1f;
// One hit sound in this many is a long one, which blocks the next hit sound for longer.
constexpr float LongHitChance = 0.8f;
constexpr float LongHitBlock = 2.0f;
constexpr float ShortHitBlock = 0.5f;
constexpr float PowerLineHitBlock = 1.0f;

} // namespace

float (*Wobzel::hitSoundRoll)() = &engine::Random::Value;

// Drives the main animator first, then the two flip layers. The flip is drawn by the arm and
// upright objects with the main body hidden; any other clip puts them away and shows the main body
// again.
void Wobzel::PlayAnim(const std::string& animName, bool forcePlay)
{
    engine::SpriteAnimator* animator = anim.Get();
    if (animator == nullptr) {
        return;
    }
    const engine::SpriteAnimationClip* playing = animator->CurrentClip();
    // A paused clip still counts as playing: a pause must not restart it.
    const bool running = animator->Playing() || animator->Paused();
    // Leaves the clip alone if it is already running, so callers such as CheckAirAnimations may
    // ask for the same one on each pass without freezing it on its first frame.
    if (!running || playing == nullptr || playing->name != animName) {
        animator->PlayFromStart(animName);
    }
    if (forcePlay) {
        animator->PlayFromStart(animName);
    }
    engine::SpriteAnimator* arm = armAnim.Get();
    engine::SpriteAnimator* upright = uprightAnim.Get();
    // The layers work only as a pair. With either missing, even the flip plays on the main
    // animator alone and the switches below are skipped.
    if (arm == nullptr || upright == nullptr) {
        UpdateHat(false);
        return;
    }
    if (animName == FlipClip) {
        // Read from the main animator after it has been started, so the layers join at its frame:
        // asked for again in the middle of a flip at frame 4, they are put back to frame 4.
        const int frame = animator->CurrentFrame();
        arm->gameObject()->SetActive(true);
        arm->PlayFromFrame(animName, frame);
        SetUprightVisible(true);
        engine::Vec3 at = upright->transform()->localPosition();
        upright->transform()->SetLocalPosition({at.x, UprightFlipRise, at.z});
        upright->PlayFromFrame(animName, frame);
        SetSelfVisible(false);
    } else {
        arm->Stop();
        arm->gameObject()->SetActive(false);
        upright->Stop();
        engine::Vec3 at = upright->transform()->localPosition();
        upright->transform()->SetLocalPosition({at.x, 0.0f, at.z});
        SetUprightVisible(false);
        SetSelfVisible(true);
    }
}

void Wobzel::StopAnim()
{
    for (engine::SpriteAnimator* animator : {anim.Get(), armAnim.Get(), uprightAnim.Get()}) {
        if (animator != nullptr) {
            animator->Stop();
        }
    }
}

void Wobzel::ResumeAnim()
{
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->Resume();
    }
    // An inactive layer is one that PlayAnim or SetAllInvisible has put away, so only the active
    // ones are resumed.
    for (engine::SpriteAnimator* layer : {armAnim.Get(), uprightAnim.Get()}) {
        if (layer != nullptr && layer->gameObject()->activeSelf()) {
            layer->Resume();
        }
    }
}

void Wobzel::AnimComplete(engine::SpriteAnimator& /*animator*/, const engine::SpriteAnimationClip& clip)
{
    // The ride clips that lead into a resting one.
    static constexpr std::pair<const char*, const char*> FollowUps[] = {
        {"Wobzel_Flatchy_Flap", "Wobzel_Flatchy_Idle"},
        {"Wobzel_RescueShark_TransitionIdle", "Wobzel_RescueShark_Idle"},
        {"Wobzel_RescueShark_TransitionRide", "Wobzel_RescueShark_Ride"},
    };
    // The finished clip is looked up by name, and one that isn't listed starts nothing. The
    // follow-up has another name, so PlayAnim starts it without being forced.
    for (const auto& [done, next] : FollowUps) {
        if (clip.name == done) {
            PlayAnim(next, false);
            return;
        }
    }
}

// Keeps the air and fall clips from replacing the boost clip. CheckFart stops a running effect
// once another clip plays and its grace is over, so a replacement here would cut the effect short.
bool Wobzel::BoostEffectRunning() const
{
    const SpecialFartControl* effects = FartEffects.Get();
    return effects != nullptr && effects->HasRunningEffect();
}

void Wobzel::PlayAirAnim()
{
    // The empty test also protects the remainder below from dividing by zero.
    if (BoostEffectRunning() || isAttached || animAirCycle.empty()) {
        return;
    }
    isPlayingAirAnimation = true;
    // Steps before playing and wraps: with 3 clips, index 2 is followed by 0.
    currAirAnim = (currAirAnim + 1) % static_cast<int>(animAirCycle.size());
    PlayAnim(animAirCycle[static_cast<std::size_t>(currAirAnim)], false);
}

void Wobzel::CheckAirAnimations()
{
    const engine::Rigidbody2D* rb = body.Get();
    if (rb == nullptr) {
        return;
    }
    const float vy = rb->velocity().y;
    // The flag blocks a second air clip until something clears it, as UseBean does; UseBean also
    // sets airBeanDelay, which holds the next clip back after a boost.
    if (airBeanDelay <= 0.0f && didTouchGround && !isPlayingAirAnimation && vy > AirClipRise) {
        PlayAirAnim();
    }
    if (!isAttached && vy < FallClipDrop && !BoostEffectRunning()) {
        PlayAnim(FallClip, false);
        // The speed test can hold on many passes of one fall, so without this check the scream
        // would be started again on each.
        if (!SoundManager::isPlayingSound("long-scream")) {
            SoundManager::PlaySound("long-scream", true, true, 0.0f, 1.0f, ScreamPitch);
        }
    }
    const engine::SpriteAnimator* animator = anim.Get();
    // Tests the clip, not the speed, so puffs go on for as long as the fall clip plays, even after
    // the drop has slowed.
    if (animator != nullptr && animator->IsPlaying(FallClip)) {
        smokeTimer -= engine::Time::deltaTime();
        if (smokeTimer <= 0.0f) {
            smokeTimer = smokeTime;
            FallSmoke();
        }
    }
}

void Wobzel::FallSmoke()
{
    const float size = engine::Random::Range(SmokeScaleMin, SmokeScaleMax);
    engine::Transform* self = transform();
    const engine::Vec3 at = self->position();
    engine::GameObject* puff = EffectObjects::MakeSmokeObject(SmokeTemplate, at, {size, size, size});
    if (puff == nullptr) {
        return;
    }
    engine::Transform* t = puff->transform();
    engine::Vec3 placed = at + t->up() * SmokeRise - self->up() * (SmokeTrail * engine::Time::deltaTime());
    // Set last because the up vectors may have moved z; the depth depends on the character alone.
    placed.z = at.z + SmokeDepth;
    t->SetPosition(placed);
}

void Wobzel::SetSelfVisible(bool state)
{
    if (engine::Renderer* main = selfRenderer.Get()) {
        main->SetEnabled(state);
    }
    if (engine::ToolkitSprite* sprite = selfSprite.Get()) {
        // Showing the sprite sets it to plain white, so a tint it had before isn't kept.
        sprite->SetColor(state ? engine::Color::White() : engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
    if (engine::SpriteRenderer* hat = HatSprite.Get()) {
        hat->SetEnabled(state);
    }
}

void Wobzel::SetUprightVisible(bool state)
{
    if (engine::SpriteAnimator* upright = uprightAnim.Get()) {
        upright->gameObject()->SetActive(state);
    }
    if (engine::SpriteRenderer* hat = uprightHat.Get()) {
        hat->gameObject()->SetActive(state);
    }
}

// Lasts only until the next PlayAnim, which turns one of the bodies visible again when all three
// animators exist.
void Wobzel::SetAllInvisible()
{
    SetSelfVisible(false);
    SetUprightVisible(false);
    if (engine::SpriteAnimator* arm = armAnim.Get()) {
        arm->Stop();
        arm->gameObject()->SetActive(false);
    }
}

void Wobzel::HitSFXPowerLine()
{
    if (hitPowerLineSFXDelay > 0.0f) {
        return;
    }
    SoundManager::PlaySound("hit-powerline-" +
                            std::to_string(engine::Random::RangeIntInclusive(1, HIT_SFX_POWERLINE_TOTAL)));
    hitPowerLineSFXDelay = PowerLineHitBlock;
}

void Wobzel::HitSFX()
{
    if (hitSFXDelay > 0.0f) {
        return;
    }
    // The roll must exceed 0.8, so an even spread from 0 to 1 makes about one hit in five long.
    if (hitSoundRoll() > LongHitChance) {
        hitSFXDelay = LongHitBlock;
        SoundManager::PlaySound("hit-long-" + std::to_string(hitlongSFX));
        hitlongSFX = hitlongSFX >= HIT_SFX_LONG_TOTAL ? 1 : hitlongSFX + 1;
    } else {
        hitSFXDelay = ShortHitBlock;
        SoundManager::PlaySound("hit-" + std::to_string(hitSFX));
        hitSFX = hitSFX >= HIT_SFX_TOTAL ? HIT_SFX_START : hitSFX + 1;
    }
    // Reached only when a hit sound was played: a hit refused by the delay leaves the scream
    // running.
    if (SoundManager::isPlayingSound("long-scream")) {
        SoundManager::StopSound("long-scream");
    }
}

void Wobzel::StopWobzelHitSFX()
{
    if (SoundManager::isPlayingSound("long-scream")) {
        SoundManager::StopSound("long-scream");
    }
    // The counters hold the next sound, not the one being heard, so every name is tried.
    for (int i = 1; i <= HIT_SFX_LONG_TOTAL; ++i) {
        const std::string name = "hit-long-" + std::to_string(i);
        if (SoundManager::isPlayingSound(name)) {
            SoundManager::StopSound(name);
        }
    }
    for (int i = HIT_SFX_START; i <= HIT_SFX_TOTAL; ++i) {
        const std::string name = "hit-" + std::to_string(i);
        if (SoundManager::isPlayingSound(name)) {
            SoundManager::StopSound(name);
        }
    }
}
