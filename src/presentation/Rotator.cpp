/*
 * Adds a small local turn on each update, scaled by frame time: 180 degrees per second over 0.02 s
 * gives 3.6 degrees.
 */
#include "presentation/Rotator.h"

#include "engine/base/Time.h"
#include "engine/scene/Transform.h"

void Rotator::Update()
{
    const engine::Vec3 turn = rotationAxis * (degreesPerSecond * engine::Time::deltaTime());
    engine::Transform* own = transform();
    own->SetLocalRotation(own->localRotation() * engine::Quat::Euler(turn));
}
