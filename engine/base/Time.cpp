/*
 * Forwards each static call to the Clock of the engine that is current at that moment, keeping no
 * copy. The getters return its fields as they stand; the two setters write to it at once, so later
 * reads see the new value.
 */
#include "engine/base/Time.h"

#include "engine/scene/Engine.h"

namespace engine {

double Time::time()
{
    return Engine::Current().clock().gameTime;
}
float Time::deltaTime()
{
    return Engine::Current().clock().deltaTime;
}
float Time::unscaledDeltaTime()
{
    return Engine::Current().clock().unscaledDeltaTime;
}
double Time::realtimeSinceStartup()
{
    return Engine::Current().clock().realTime;
}
float Time::timeScale()
{
    return Engine::Current().clock().timeScale;
}
void Time::SetTimeScale(float scale)
{
    // A negative scale is stored as 0, so game time cannot run backwards.
    Engine::Current().clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::fixedDeltaTime()
{
    return Engine::Current().clock().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float h)
{
    // Zero, negative and NaN lengths are ignored, and the previous step stays in force.
    if (h > 0.0f) {
        Engine::Current().clock().fixedDeltaTime = h;
    }
}
int64_t Time::frameCount()
{
    return Engine::Current().clock().frameCount;
}
int64_t Time::fixedStepCount()
{
    return Engine::Current().clock().fixedStepCount;
}

} // namespace engine
