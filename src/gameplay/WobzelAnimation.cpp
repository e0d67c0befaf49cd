#include "gameplay/Wobzel.h"

#include "core/SaveManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/toolkit/SpriteAnimator.h"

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
