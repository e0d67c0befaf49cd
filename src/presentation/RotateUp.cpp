/*
 * Overwrites the object's world rotation with identity on each update.
 */
#include "presentation/RotateUp.h"

#include "engine/scene/Transform.h"

void RotateUp::Update()
{
    transform()->SetRotation(engine::Quat::Identity());
}
