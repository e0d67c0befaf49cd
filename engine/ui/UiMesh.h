#pragma once

#include <vector>

#include "engine/base/Math.h"

namespace engine {

// One vertex of a canvas graphic: position in the element's local space (canvas units, relative to its
// pivot), colour, and texture coordinates 0..1 with v up (0 is the texture's bottom row).
struct UiVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// The triangles a graphic draws: vertices and indices into them, three per triangle.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<int> indices;

    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    // Adds a vertex and returns its index.
    int AddVertex(Vec2 position, Color color, Vec2 uv)
    {
        vertices.push_back({position, color, uv});
        return static_cast<int>(vertices.size()) - 1;
    }
    void AddTriangle(int a, int b, int c) { indices.insert(indices.end(), {a, b, c}); }
    // Adds an axis-aligned quad: local rectangle and the texture rectangle (v up) it shows.
    void AddQuad(Rect area, Rect uv, Color color)
    {
        const int first = AddVertex({area.xMin(), area.yMin()}, color, {uv.xMin(), uv.yMin()});
        AddVertex({area.xMin(), area.yMax()}, color, {uv.xMin(), uv.yMax()});
        AddVertex({area.xMax(), area.yMax()}, color, {uv.xMax(), uv.yMax()});
        AddVertex({area.xMax(), area.yMin()}, color, {uv.xMax(), uv.yMin()});
        AddTriangle(first, first + 1, first + 2);
        AddTriangle(first + 2, first + 3, first);
    }
};

} // namespace engine
