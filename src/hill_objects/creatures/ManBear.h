#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

namespace engine {
class Rigidbody2D;
}

// The man-bear on the flat ground of hill 1 ("ManBear"): a man in a bear suit. The character's touch of
// the bear head ("BearHead", a kinematic body carrying `ManBear_Head`) knocks it off: the head flies,
// the man's own head ("ManHead", a collider) bobs up and the man ("Man", an animator) flails. Once the
// popped man-bear has left the hill's window, the clean-up untriggers it; the head goes back as soon
// as it has left the window too, and the clean-up parks the man-bear on a later pass. The hill's
// factory records the head's rest pose again each time it reuses a parked one.
class ManBear : public engine::Cloneable<ManBear, ManBearHazard> {
public:
    // Takes the head's body and records its rest pose.
    void Awake() override;

    // The head is off.
    bool isTriggered = false;
    bool IsTriggered() const override { return isTriggered; }
    // The head waits to go back.
    bool isResetting = false;
    // The body of "BearHead", and its rest pose: local position and rotation (degrees).
    engine::Handle<engine::Rigidbody2D> headBody;
    engine::Vec3 headRelStart;
    float headRotStart = 0.0f;

    // Seconds between two looks at whether the flown head has left the window.
    static constexpr float HeadResetPoll = 1.0f;

    // Records the head's local position and rotation as its rest pose.
    void SetHeadStart() override;
    // Pops the head off (once until reset): its sound, the man's head bobbing up, the head flying with a
    // spin, the man's clip, the character's count of heads and the event "manbearPop".
    void Trigger();
    // From the hill's clean-up: a popped man-bear not already resetting puts the man back (head
    // collider on, the man's clip at its first frame and stopped) and waits to bring the head back.
    void Untrigger() override;
    // Puts the head back to its rest pose, kinematic and still, and re-arms the man-bear.
    void ResetHead();

private:
    engine::Routine ResetHeadWhenGone();
};
