/*
 * The hinge's limits are switched on while the slug rests and off while it moves. The angles
 * themselves are not touched, so the lock holds whatever range the hinge already has.
 */
#include "hill_objects/rescue/LockRotation.h"

#include "engine/physics/HingeJoint2D.h"
#include "hill_objects/rescue/Slug.h"

void LockRotation::Awake()
{
    if (!hinge) {
        hinge = GetComponent<engine::HingeJoint2D>();
    }
    if (engine::HingeJoint2D* h = hinge.Get()) {
        h->SetUseLimits(false);
    }
}

void LockRotation::Update()
{
    Apply();
}

void LockRotation::Apply()
{
    engine::HingeJoint2D* h = hinge.Get();
    const Slug* mover = slug.Get();
    if (h == nullptr || mover == nullptr) {
        return;
    }
    const bool locked = !mover->moving;
    if (h->useLimits() != locked) {
        h->SetUseLimits(locked);
    }
}
