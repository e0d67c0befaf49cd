#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class LineRenderer;
class Transform;
} // namespace engine

// Draws a springy power line as a smooth curve through its pieces' current positions, every frame:
// the points themselves plus samples about every `smoothing` units between them. `PowerLineGen` fills
// `nodes` when it builds the line.
class SimplePowerLine : public engine::Cloneable<SimplePowerLine> {
public:
    void LateUpdate() override;

    // Left connector, the nodes in order, right connector.
    std::vector<engine::Handle<engine::Transform>> nodes;
    // Sampling step of the curve, world units.
    float smoothing = 1.0f;
    engine::Handle<engine::LineRenderer> line;

private:
    // Reused each frame.
    std::vector<engine::Vec3> positions;
};
