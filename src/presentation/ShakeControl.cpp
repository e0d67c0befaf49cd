#include "presentation/ShakeControl.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"

void ShakeControl::Update()
{
    if (shakeTimer <= 0.0f) {
        return;
    }
    shakeTimer -= engine::Time::deltaTime();
    if (shakeTimer <= 0.0f) {
        shakeOffset = engine::Vec3();
        return;
    }
    // x is drawn before y, so a seeded run shakes the same way every time.
    const float a = engine::Random::Range(-shakeIntensity, shakeIntensity);
    const float b = engine::Random::Range(-shakeIntensity, shakeIntensity);
    shakeOffset = engine::Vec3(a, b, 0.0f);
}

void ShakeControl::DoShake(float duration, float intensity)
{
    shakeTimer = duration;
    shakeIntensity = intensity;
}

void ShakeControl::StopShake()
{
    shakeTimer = 0.0f;
    shakeOffset = engine::Vec3();
}
