#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

// The man-bear on the flat ground of hill 1: the character knocks its head off. The hill stores the
// head's rest pose each time it places one from its pool. Its trigger and reset arrive with the
// creature itself.
class ManBear : public engine::Cloneable<ManBear> {
public:
    std::string ClassName() const override { return "ManBear"; }

    // The character knocked its head off.
    bool isTriggered = false;
    // The head body's object, and its rest pose (local position and rotation).
    engine::Handle<engine::GameObject> head;
    engine::Vec3 headStartPosition;
    engine::Quat headStartRotation;

    // The head is being put back after an untrigger.
    bool isResetting = false;
    // Seconds the head takes to go back to its rest pose.
    float headResetTime = 1.0f;

    // Stores the head's local position and rotation as its rest pose.
    void SetHeadStart();
    // A triggered man-bear that is not already resetting puts itself back: the head's collider on, the
    // man's clip back to its first frame and stopped, and the head returns to its rest pose.
    void Untrigger();

private:
    engine::Routine ResetHead();
};
