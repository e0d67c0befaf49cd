#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
} // namespace engine

class ShakeControl;

// Applies a ShakeControl's offset to a transform (its own unless set) after every frame's updates: the
// position becomes the rest position plus the scaled offset, locally or in world space. Finds the first
// shake control of the scene by itself unless told otherwise.
class ShakeSync : public engine::Cloneable<ShakeSync> {
public:
    // Finds the control and the affected transform and takes the rest position.
    void Start() override;
    // Moves the affected transform by the control's offset.
    void LateUpdate() override;

    // The affected transform, its own when none was set.
    engine::Transform* GetAffected();
    void SetInitPos(engine::Vec3 newPos) { initPos = newPos; }
    // Takes the affected transform's current position as the rest position.
    // Kept: an operation callers may use, though nothing calls it yet.
    void ResetInitPos();
    void SetShakeControl(ShakeControl* newControl);

    bool autoSetControl = true;
    engine::Handle<engine::Transform> affected;
    bool useLocalSpace = true;
    float offsetScale = 1.0f;
    engine::Vec3 initPos;
    engine::Handle<ShakeControl> curControl;

private:
    engine::Vec3 CurrentPosition();
};
