/*
 * Adds a decaying sine offset to the value captured at the start, with OffsetAt giving zero at
 * both ends so the start value is restored.
 */
#include "engine/tween/PunchTween.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

PunchTween::PunchTween(Getter getValue, Setter setValue, Vec3 punchValue, float seconds, int swingsPerSecond,
                       float returnShare)
    : getter(std::move(getValue)), setter(std::move(setValue)), punch(punchValue),
      vibrato(std::max(0, swingsPerSecond)), elasticity(Clamp01(returnShare))
{
    duration = seconds;
}

Vec3 PunchTween::OffsetAt(float t) const
{
    if (!(t > 0.0f) || t >= 1.0f) {
        return {};
    }
    // Each swing is half a sine wave, and a whole number of them ends on a zero crossing. For
    // example, vibrato 10 over 0.5 seconds gives 5.
    double swings = std::max(1.0, std::round(static_cast<double>(vibrato) * duration));
    double wave = std::sin(static_cast<double>(t) * swings * Pi);
    // Negative half waves are the return swings.
    if (wave < 0.0) {
        wave *= elasticity;
    }
    float strength = static_cast<float>(wave) * (1.0f - t);
    return punch * strength;
}

void PunchTween::Capture()
{
    Guarded([this] { startValue = getter(); });
}

void PunchTween::Evaluate(int, double loopTime, bool backward, bool)
{
    Vec3 value = startValue + OffsetAt(EasedProgress(loopTime, backward));
    Guarded([&] { setter(value); });
}

} // namespace engine
