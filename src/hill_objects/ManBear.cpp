/*
 * Stores the head's rest pose and later restores it, so the pose has to be stored before the first
 * reset. Untriggering restores the collider and the man's clip at once, but the head only after a
 * delay.
 */
#include "hill_objects/ManBear.h"

#include "engine/physics/Collider2D.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"

void ManBear::SetHeadStart()
{
    if (engine::GameObject* headObject = head.Get()) {
        headStartPosition = headObject->transform()->localPosition();
        headStartRotation = headObject->transform()->localRotation();
    }
}

void ManBear::Untrigger()
{
    if (!isTriggered || isResetting) {
        return;
    }
    // Set before the routine starts, so repeated calls during the wait don't start a second reset.
    isResetting = true;
    if (engine::Transform* manHead = transform()->Find("ManHead")) {
        if (auto* collider = manHead->gameObject()->GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(true);
        }
    }
    if (engine::Transform* man = transform()->Find("Man")) {
        if (auto* animator = man->gameObject()->GetComponent<engine::SpriteAnimator>()) {
            animator->SetFrame(0);
            animator->Stop();
        }
    }
    StartRoutine(ResetHead());
}

engine::Routine ManBear::ResetHead()
{
    // The head stays where it is for the whole wait, then jumps to its pose in one step; the
    // man-bear counts as triggered until then.
    co_await engine::WaitGame{headResetTime};
    if (engine::GameObject* headObject = head.Get()) {
        headObject->transform()->SetLocalPosition(headStartPosition);
        headObject->transform()->SetLocalRotation(headStartRotation);
    }
    isTriggered = false;
    isResetting = false;
}
