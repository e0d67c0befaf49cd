#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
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

    // Stores the head's local position and rotation as its rest pose.
    void SetHeadStart();
};
