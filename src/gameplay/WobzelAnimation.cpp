/*
 * Drives what the character shows and the hit sounds it makes. Clip changes go through PlayAnim,
 * and the two visibility methods switch the character's renderers and extra layers. Component
 * handles are tested before use, so a character without a hat, arm or upright layer skips those
 * steps.
 */
#include <string>

#include "gameplay/Wobzel.h"

#include "core/SaveManager.h"
#include "engine/base/Random.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "presentation/SoundManager.h"

// A forced play restarts the clip from its first frame; otherwise the animator's own Play decides
// how to go on. Without an animator the call does nothing.
void Wobzel::PlayAnim(const std::string& animName, bool forcePlay)
{
    engine::SpriteAnimator* animator = anim.Get();
    if (animator == nullptr) {
        return;
    }
    if (forcePlay) {
        animator->PlayFromStart(animName);
    } else {
        animator->Play(animName);
    }
    // The flip's upright and arm layers and the hat's placement join here.
}

// The clip rules (follow-up clips, air and fall clips, the hat's pictures and placement) come with the
// character's animation work; until then the character plays the clips it is given.

void Wobzel::AnimComplete(engine::SpriteAnimator& /*animator*/, const engine::SpriteAnimationClip& /*clip*/)
{}

void Wobzel::CheckAirAnimations() {}

void Wobzel::LoadHat()
{
    if (SaveManager::hat.Value() == "none") {
        if (engine::SpriteRenderer* display = HatSprite.Get()) {
            display->SetEnabled(false);
        }
        return;
    }
    // The worn hat's pictures and placement join here.
}

void Wobzel::UpdateHat(bool /*updateTexture*/) {}

// Hiding also turns the sprite's colour fully transparent, and showing sets it to white, so a tint
// set earlier does not survive this call.
void Wobzel::SetSelfVisible(bool state)
{
    if (engine::Renderer* main = selfRenderer.Get()) {
        main->SetEnabled(state);
    }
    if (engine::ToolkitSprite* sprite = selfSprite.Get()) {
        sprite->SetColor(state ? engine::Color::White() : engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
    }
    if (engine::SpriteRenderer* hat = HatSprite.Get()) {
        hat->SetEnabled(state);
    }
}

// The upright and arm layers are switched off as whole objects. SetSelfVisible(true) does not
// bring them back; they have to be activated separately.
void Wobzel::SetAllInvisible()
{
    SetSelfVisible(false);
    if (engine::SpriteAnimator* upright = uprightAnim.Get()) {
        upright->gameObject()->SetActive(false);
    }
    if (engine::SpriteRenderer* hat = uprightHat.Get()) {
        hat->gameObject()->SetActive(false);
    }
    if (engine::SpriteAnimator* arm = armAnim.Get()) {
        arm->Stop();
        arm->gameObject()->SetActive(false);
    }
}

// A power line can be touched many times in quick succession. Playing a sound sets the delay to 1,
// and calls are silent while it is above zero.
void Wobzel::HitSFXPowerLine()
{
    if (hitPowerLineSFXDelay > 0.0f) {
        return;
    }
    SoundManager::PlaySound("hit-powerline-" +
                            std::to_string(engine::Random::RangeIntInclusive(1, HIT_SFX_POWERLINE_TOTAL)));
    hitPowerLineSFXDelay = 1.0f;
}

void Wobzel::StopWobzelHitSFX()
{
    if (SoundManager::isPlayingSound("long-scream")) {
        SoundManager::StopSound("long-scream");
    }
    // Sound names are numbered from 1 and the total is itself a valid number, hence the inclusive
    // bound.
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
