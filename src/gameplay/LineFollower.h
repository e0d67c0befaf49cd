#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine

// Keeps a two-point line drawn between two objects (a rope, a chain, a leash), set afresh after every
// frame's updates. Needs a line renderer on its object.
class LineFollower : public engine::Cloneable<LineFollower> {
public:
    void Awake() override;
    // Places the two points.
    void LateUpdate() override;

    // The two ends; an end that is gone leaves the line as it is.
    engine::Handle<engine::Transform> fromTransform;
    engine::Handle<engine::Transform> toTransform;
    // Shift of the first point along x, world units.
    float xOffset = 0.0f;
    // Which end's depth both points take (from first); neither: the follower's own.
    bool useFromZ = false;
    bool useToZ = false;
    // Its line renderer.
    engine::Handle<engine::LineRenderer> line;
};
