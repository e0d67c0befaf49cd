/*
 * Starts two endless yoyo scale tweens; with the default animTime one swing takes 0.375 s in x and
 * 0.5 s in y, and animTime is read only at this start.
 */
#include "presentation/StarWobble.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr float WobbleScale = 0.9f;
constexpr float XShareOfPeriod = 0.75f;

} // namespace

void StarWobble::Start()
{
    engine::Tweens::ScaleX(transform(), WobbleScale, XShareOfPeriod * animTime)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
    engine::Tweens::ScaleY(transform(), WobbleScale, animTime)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
