/*
 * Places a transform at its rest position plus the scaled offset on each late update, so offsets
 * never add up from frame to frame. Start records the rest position in the space useLocalSpace
 * selects; after switching that flag, initPos must be taken again.
 */
#include "presentation/ShakeSync.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "presentation/ShakeControl.h"

void ShakeSync::Start()
{
    if (autoSetControl) {
        curControl = engine::Engine::Current().FindObjectOfType<ShakeControl>();
    }
    GetAffected();
    initPos = CurrentPosition();
}

void ShakeSync::LateUpdate()
{
    const ShakeControl* control = curControl.Get();
    engine::Transform* target = affected.Get();
    if (control == nullptr || target == nullptr) {
        return;
    }
    const engine::Vec3 position = initPos + control->GetCurOffset() * offsetScale;
    if (useLocalSpace) {
        target->SetLocalPosition(position);
    } else {
        target->SetPosition(position);
    }
}

engine::Transform* ShakeSync::GetAffected()
{
    if (!affected) {
        affected = transform();
    }
    return affected.Get();
}

void ShakeSync::ResetInitPos()
{
    initPos = CurrentPosition();
}

void ShakeSync::SetShakeControl(ShakeControl* newControl)
{
    curControl = newControl;
}

engine::Vec3 ShakeSync::CurrentPosition()
{
    engine::Transform* target = GetAffected();
    if (target == nullptr) {
        // Without a target the stored value comes back, so Start and ResetInitPos leave initPos as
        // it was.
        return initPos;
    }
    return useLocalSpace ? target->localPosition() : target->position();
}
