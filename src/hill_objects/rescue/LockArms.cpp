/*
 * Each frame the slug's `moving` flag picks between the hinge's recorded range and a closed range
 * of 0 to 0.
 */
#include "hill_objects/rescue/LockArms.h"

#include "hill_objects/rescue/Slug.h"

void LockArms::Awake()
{
    if (!hinge) {
        hinge = GetComponent<engine::HingeJoint2D>();
    }
    if (const engine::HingeJoint2D* h = hinge.Get()) {
        // The range has to be saved before the first `Apply`, which may overwrite the hinge's
        // limits with zeros.
        joint = h->limits();
        min = joint.min;
        max = joint.max;
    }
}

void LockArms::Update()
{
    Apply();
}

void LockArms::Apply()
{
    engine::HingeJoint2D* h = hinge.Get();
    const Slug* mover = slug.Get();
    if (h == nullptr || mover == nullptr) {
        return;
    }
    const engine::JointAngleLimits2D wanted =
        mover->moving ? engine::JointAngleLimits2D{min, max} : engine::JointAngleLimits2D{0.0f, 0.0f};
    // The comparison uses the hinge's live limits, not `joint`, so limits changed elsewhere are
    // set back on the next update.
    const engine::JointAngleLimits2D now = h->limits();
    if (now.min != wanted.min || now.max != wanted.max) {
        h->SetLimits(wanted);
    }
    joint = wanted;
}
