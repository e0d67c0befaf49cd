/*
 * Computes tween progress from normalised time with one closed formula per ease. EaseValue is the
 * way in: it settles both ends itself and passes only times strictly between 0 and 1 to Unclamped,
 * which picks the formula and hands OutElastic to its own helper. Nothing is stored between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/base/Math.h"

namespace engine {

namespace {

constexpr float HalfPi = Pi * 0.5f;
constexpr float TwoPi = Pi * 2.0f;
// InOutBack widens the overshoot so each half swings as far as a single Back ease.
constexpr float InOutBackWidening = 1.525f;

// A sine wave that decays around 1. The phase shift makes the wave start at exactly -1, so the
// curve begins at 0 whatever the amplitude.
float OutElasticValue(float t, float amplitude, float period)
{
    if (period <= 0.0f) {
        period = DefaultElasticPeriod;
    }
    float phaseShift;
    if (amplitude < 1.0f) {
        // A smaller amplitude would never reach the end value on the first swing; clamp it.
        amplitude = 1.0f;
        phaseShift = period / 4.0f;
    } else {
        // With amplitude 1.70158 and period 0.3 the shift is about 0.03, and at t = 0 the sine is
        // -1 / 1.70158, which the amplitude scales back to -1.
        phaseShift = period / TwoPi * std::asin(1.0f / amplitude);
    }
    return amplitude * std::pow(2.0f, -10.0f * t) * std::sin((t - phaseShift) * TwoPi / period) + 1.0f;
}

// Results may leave 0..1 for the Back and elastic eases, so callers must not assume a bounded
// progress.
float Unclamped(Ease ease, float t, float s, float period)
{
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1.0f - std::cos(t * HalfPi);
    case Ease::OutSine:
        return std::sin(t * HalfPi);
    case Ease::InOutSine:
        return -0.5f * (std::cos(Pi * t) - 1.0f);
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return -t * (t - 2.0f);
    case Ease::InOutQuad:
        if (t < 0.5f) {
            return 2.0f * t * t;
        } else {
            // The second half runs u from -1 to 0, mirroring the first: t = 0.75 gives u = -0.5
            // and 1 - 0.125 = 0.875.
            float u = 2.0f * t - 2.0f;
            return 1.0f - 0.5f * u * u;
        }
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic: {
        float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
    case Ease::InOutCubic:
        if (t < 0.5f) {
            return 4.0f * t * t * t;
        } else {
            float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
    case Ease::InQuart:
        return t * t * t * t;
    case Ease::OutQuart: {
        float u = t - 1.0f;
        return 1.0f - u * u * u * u;
    }
    case Ease::InOutQuart:
        if (t < 0.5f) {
            return 8.0f * t * t * t * t;
        } else {
            float u = 2.0f * t - 2.0f;
            return 1.0f - 0.5f * u * u * u * u;
        }
    case Ease::InExpo:
        // The exponential curves only come near their ends: at t = 0 this would give 2^-10, about
        // 0.001, which is why EaseValue handles the ends itself.
        return std::pow(2.0f, 10.0f * (t - 1.0f));
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::InOutExpo:
        if (t < 0.5f) {
            return 0.5f * std::pow(2.0f, 10.0f * (2.0f * t - 1.0f));
        } else {
            return 0.5f * (2.0f - std::pow(2.0f, -10.0f * (2.0f * t - 1.0f)));
        }
    case Ease::InBack:
        // Negative while t is below s / (s + 1); with s = 1.70158, t = 0.5 gives about -0.088.
        return t * t * ((s + 1.0f) * t - s);
    case Ease::OutBack: {
        float u = t - 1.0f;
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    case Ease::InOutBack: {
        float w = s * InOutBackWidening;
        float u = 2.0f * t;
        if (u < 1.0f) {
            return 0.5f * (u * u * ((w + 1.0f) * u - w));
        }
        // Shifts u from 1..2 to -1..0, so the second half settles on its end as OutBack does.
        u -= 2.0f;
        return 0.5f * (u * u * ((w + 1.0f) * u + w) + 2.0f);
    }
    case Ease::OutElastic:
        return OutElasticValue(t, s, period);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

} // namespace

float EaseValue(Ease ease, float t, float overshootOrAmplitude, float period)
{
    // The ends are pinned so a finished tween lands on its end value without rounding drift.
    if (!(t > 0.0f)) {
        return 0.0f;
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return Unclamped(ease, t, overshootOrAmplitude, period);
}

const char* EaseName(Ease ease)
{
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InQuart:
        return "InQuart";
    case Ease::OutQuart:
        return "OutQuart";
    case Ease::InOutQuart:
        return "InOutQuart";
    case Ease::InExpo:
        return "InExpo";
    case Ease::OutExpo:
        return "OutExpo";
    case Ease::InOutExpo:
        return "InOutExpo";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InOutBack:
        return "InOutBack";
    case Ease::OutElastic:
        return "OutElastic";
    }
    return "Unknown";
}

} // namespace engine
