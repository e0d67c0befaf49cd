#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
} // namespace engine

// Follows another object: after every frame's updates its world x and y become the target's, and z too
// when matchZ is set.
class PositionMatch : public engine::Cloneable<PositionMatch> {
public:
    void LateUpdate() override;

    engine::Handle<engine::Transform> objectToMatch;
    bool matchZ = false;
};
