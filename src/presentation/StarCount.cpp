/*
 * Formats star numbers and runs the count between two of them, working on a tween and an integer
 * that the caller keeps, so that a new count replaces the running one.
 */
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

void StarCount::Restart(engine::Tween& running, int& counted, int shown, int to,
                        std::function<void(int)> show, const engine::Trackable& owner)
{
    // The old count has to stop before counted is reset, since its callback writes to the same
    // variable.
    running.Kill(false);
    counted = shown;
    running = engine::Tweens::Value(counted, to, CountSeconds,
                                    [&counted, show = std::move(show)](int step) {
                                        counted = step;
                                        show(step);
                                    })
                  .SetEase(engine::Ease::InOutCubic)
                  .SetLink(owner);
}
