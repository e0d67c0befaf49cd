/*
 * Copies a target's world x and y onto this object late in the frame, leaving it untouched without
 * a target.
 */
#include "presentation/PositionMatch.h"

#include "engine/scene/Transform.h"

void PositionMatch::LateUpdate()
{
    const engine::Transform* target = objectToMatch.Get();
    if (target == nullptr) {
        return;
    }
    const engine::Vec3 to = target->position();
    engine::Transform* own = transform();
    own->SetPosition(engine::Vec3(to.x, to.y, matchZ ? to.z : own->position().z));
}
