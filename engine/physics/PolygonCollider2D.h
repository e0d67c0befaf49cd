#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// A solid outline of any vertex count, concave or made of several paths (a path inside another
// is a hole, so two paths make a ring). It is split into convex pieces, redone whenever the
// points change.
class PolygonCollider2D final : public Cloneable<PolygonCollider2D, Collider2D> {
public:
    PolygonCollider2D();

    int pathCount() const { return static_cast<int>(outlines.size()); }
    // Sets the number of paths; new paths are empty.
    void SetPathCount(int count);
    const std::vector<Vec2>& GetPath(int index) const;
    // Replaces one path (local space, either winding).
    void SetPath(int index, std::vector<Vec2> points);
    // The first path.
    const std::vector<Vec2>& points() const { return GetPath(0); }
    void SetPoints(std::vector<Vec2> value);

    std::vector<ColliderShape> LocalShapes() const override;

private:
    std::vector<std::vector<Vec2>> outlines;
};

} // namespace engine
