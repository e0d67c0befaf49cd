// The golden bike of the death wheel's prize drops onto the character.

#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "gameplay/Wobzel.h"
#include "hill_objects/Bike.h"

namespace {

// The fall's time, and the puff of clouds it ends with: size, offset and count.
constexpr float FallSeconds = 1.0f;
constexpr float LandingPuffScale = 4.0f;
constexpr float LandingPuffOffset = -2.0f;
constexpr int LandingPuffs = 5;

} // namespace

void Bike::StartFallTween()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    if (wobzel == nullptr) {
        return;
    }
    fallTween.Kill();
    fallTween = engine::Tweens::Move(transform(), wobzel->transform()->position(), FallSeconds)
                    .SetEase(engine::Ease::InQuart)
                    .OnComplete([] {
                        if (Wobzel* landed = Wobzel::instance.Get()) {
                            landed->FartClouds(LandingPuffScale, LandingPuffOffset, LandingPuffs);
                        }
                    });
}
