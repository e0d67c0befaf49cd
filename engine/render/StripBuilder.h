#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/DrawContext.h"

namespace engine {

// Builds a ribbon of triangles along a polyline in world space, with width and colour interpolated
// from start to end; joins use the mean of the neighbouring segment normals. Lines and trails share it.
class StripBuilder {
public:
    // Adds the ribbon for `points` (at least two) to the vertex and index arrays.
    static void Build(const DrawContext& context, const std::vector<Vec2>& points, float startWidth,
                      float endWidth, Color startColor, Color endColor, std::vector<RenderVertex>& vertices,
                      std::vector<int>& indices);
};

} // namespace engine
