#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line of connected segments that collides on both sides, smooth across its inner
// vertices (a body sliding along it does not catch on the joins). Grounds are built from these.
class EdgeCollider2D final : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    EdgeCollider2D();

    const std::vector<Vec2>& points() const { return linePoints; }
    // Local-space points, at least two; points closer than the physics tolerance are merged.
    void SetPoints(std::vector<Vec2> value);
    int pointCount() const { return static_cast<int>(linePoints.size()); }

    std::vector<ColliderShape> LocalShapes() const override;
    std::string ClassName() const override { return "EdgeCollider2D"; }

private:
    std::vector<Vec2> linePoints;
};

} // namespace engine
