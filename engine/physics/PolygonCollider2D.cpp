/*
 * Stores a collider's outlines as local-space paths and hands them out as a single polygon shape.
 * The setters report a change through GeometryChanged after the paths are updated.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

PolygonCollider2D::PolygonCollider2D()
{
    // A unit pentagon until told otherwise.
    outlines = {{{0.0f, 0.5f}, {-0.48f, 0.15f}, {-0.29f, -0.4f}, {0.29f, -0.4f}, {0.48f, 0.15f}}};
}

void PolygonCollider2D::SetPathCount(int count)
{
    // A negative count is treated as 0, and shrinking discards the paths at the end.
    outlines.resize(static_cast<size_t>(std::max(0, count)));
    GeometryChanged();
}

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const
{
    // The shared empty path gives the returned reference something lasting to point at when the
    // index is out of range.
    static const std::vector<Vec2> none;
    if (index < 0 || index >= pathCount()) {
        return none;
    }
    return outlines[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points)
{
    if (index < 0) {
        Log::Warning("PolygonCollider2D: path index " + std::to_string(index) + " is out of range");
        return;
    }
    // Writing past the end grows the list: setting path 3 when only path 0 exists leaves 1 and 2
    // empty.
    if (index >= pathCount()) {
        outlines.resize(static_cast<size_t>(index) + 1);
    }
    outlines[static_cast<size_t>(index)] = std::move(points);
    GeometryChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> value)
{
    SetPath(0, std::move(value));
}

std::vector<ColliderShape> PolygonCollider2D::LocalShapes() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    for (const auto& path : outlines) {
        std::vector<Vec2> moved;
        moved.reserve(path.size());
        for (const Vec2& p : path) {
            // The offset is added to a copy, so the stored points stay as they were set and the
            // offset does not build up over calls.
            moved.push_back(p + offset());
        }
        shape.paths.push_back(std::move(moved));
    }
    return {shape};
}

} // namespace engine
