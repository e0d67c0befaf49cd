/*
 * Each frame the slug's `moving` flag picks the damping ratio the spring should have, and the
 * joint is written only when its value differs. A missing spring or slug leaves everything as it
 * is.
 */
#include "hill_objects/rescue/DampingController.h"

#include "engine/physics/SpringJoint2D.h"
#include "hill_objects/rescue/Slug.h"

namespace {

// Critical damping: the spring settles without swinging.
constexpr float RestDamping = 1.0f;

} // namespace

void DampingController::Awake()
{
    if (!spring) {
        spring = GetComponent<engine::SpringJoint2D>();
    }
    // This has to be read before `Apply` first writes to the joint; otherwise the rest value of 1
    // could be recorded as the spring's own damping.
    if (const engine::SpringJoint2D* joint = spring.Get()) {
        startDamping = joint->dampingRatio();
        startFreq = joint->frequency();
    }
}

void DampingController::Update()
{
    Apply();
}

void DampingController::Apply()
{
    engine::SpringJoint2D* joint = spring.Get();
    const Slug* mover = slug.Get();
    if (joint == nullptr || mover == nullptr) {
        return;
    }
    const float damping = mover->moving ? startDamping : RestDamping;
    if (joint->dampingRatio() != damping) {
        joint->SetDampingRatio(damping);
    }
}
