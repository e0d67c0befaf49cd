/*
 * Opens and closes a mouth as the character comes near and leaves. Each unpaused frame `Update`
 * measures the distance and `CheckDistance` picks a trigger; `isTriggered` lets each one act only
 * on a change, so sounds and clips do not restart every frame.
 */
#include "hill_objects/creatures/Boulder2.h"

#include "engine/base/Random.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunContext.h"
#include "hill_objects/creatures/GroundDistance.h"
#include "presentation/SoundManager.h"

namespace {

constexpr int MouthSounds = 5;

} // namespace

void Boulder2::Awake()
{
    anim = GetComponent<engine::SpriteAnimator>();
}

void Boulder2::Update()
{
    if (RunContext::Current().Character() == nullptr || RunContext::Current().IsPaused()) {
        return;
    }
    CheckDistance(GroundDistance::ToCharacter(*transform()));
}

void Boulder2::CheckDistance(float d)
{
    // Between `maxRange` and `maxRange + CloseMargin` neither branch runs and the mouth keeps its
    // state, which stops it flapping when the character hovers at the edge.
    if (d <= maxRange) {
        TriggerPuke();
    } else if (d >= maxRange + CloseMargin) {
        TriggerUnPuke();
    }
}

void Boulder2::TriggerPuke()
{
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    const std::string sound =
        "mouth-open-" + std::to_string(engine::Random::RangeIntInclusive(1, MouthSounds));
    SoundManager::PlaySound(sound, true, false, 0.0f, OpenVolume);
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->PlayFromStart("Boulder2");
    }
}

void Boulder2::TriggerUnPuke()
{
    if (!isTriggered) {
        return;
    }
    isTriggered = false;
    if (engine::SpriteAnimator* animator = anim.Get()) {
        animator->PlayFromStart("Boulder2_Close");
    }
}
