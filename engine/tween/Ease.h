#pragma once

namespace engine {

// Easing curves of tweens. Each maps a normalised time 0..1 to a progress that starts at 0 and ends at 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
};

// The ease a tween gets when none is chosen.
constexpr Ease DefaultEase = Ease::OutQuad;
// How far the Back eases swing past their ends by default.
constexpr float DefaultOvershoot = 1.70158f;
// Default OutElastic period, as a fraction of the tween's duration.
constexpr float DefaultElasticPeriod = 0.3f;

// Progress of the ease at normalised time t (clamped to 0..1); exactly 0 at t <= 0 and exactly 1 at t >= 1.
// overshootOrAmplitude is the Back overshoot, or the OutElastic amplitude (values below 1 act as 1; the
// shared default 1.70158 applies to both);
// period is the OutElastic period as a fraction of the duration (0 or less takes the default). Other eases
// ignore both.
float EaseValue(Ease ease, float t, float overshootOrAmplitude = DefaultOvershoot, float period = 0.0f);

// Readable name of an ease ("OutQuad"), for logs and test output.
const char* EaseName(Ease ease);

} // namespace engine
