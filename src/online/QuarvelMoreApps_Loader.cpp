/*
 * Scales the turn by the frame's time, so speed 500 gives 8 degrees in a 0.016 s frame.
 */
#include "online/QuarvelMoreApps_Loader.h"

#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/scene/Transform.h"

void QuarvelMoreApps_Loader::Update()
{
    const float step = speed * engine::Time::deltaTime();
    engine::Transform* t = transform();
    t->SetLocalRotation(t->localRotation() * engine::Quat::Euler({0, 0, left ? step : -step}));
}
