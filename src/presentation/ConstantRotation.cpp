/*
 * Adds speed times frame time to the local rotation: 90 degrees per second over 0.02 s turns 1.8.
 */
#include "presentation/ConstantRotation.h"

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"

void ConstantRotation::Update()
{
    if (!isEnabled) {
        return;
    }
    engine::Transform* own = transform();
    own->SetLocalRotation(own->localRotation() * engine::Quat::AngleZ(speed * engine::Time::deltaTime()));
}
