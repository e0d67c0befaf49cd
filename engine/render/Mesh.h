#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

// A procedural triangle mesh in local space: positions, texture coordinates (v up), colours and triangle
// indices, replaced in place by the code that builds it (the ground, ropes). Missing UVs read as 0 and
// missing colours as white; triangles naming absent vertices are skipped when drawn.
class Mesh {
public:
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;

    void SetVertices(std::vector<Vec3> values)
    {
        vertices = std::move(values);
        RecalculateBounds();
    }
    void SetUVs(std::vector<Vec2> values) { uv = std::move(values); }
    void SetColors(std::vector<Color> values) { colors = std::move(values); }
    void SetTriangles(std::vector<int> values) { triangles = std::move(values); }
    // Empties every array.
    void Clear();
    // Recomputes the local bounds from the vertices (SetVertices does this itself).
    void RecalculateBounds();
    Bounds bounds() const { return localBounds; }

private:
    Bounds localBounds;
};

} // namespace engine
