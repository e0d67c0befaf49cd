#include "presentation/StarCount.h"

#include "engine/base/Handle.h"
#include "engine/base/Numbers.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "presentation/Localizer.h"

std::string StarCount::Format(int value)
{
    if (const Localizer* localizer = Localizer::instance()) {
        return localizer->GetCommaInt(value);
    }
    return engine::FormatGrouped(value, ",");
}

engine::Tween StarCount::Count(int from, int to, std::function<void(int)> onStep,
                               const engine::Trackable& owner)
{
    return engine::Tweens::Value(from, to, CountSeconds, std::move(onStep))
        .SetEase(engine::Ease::InOutCubic)
        .SetLink(owner);
}
