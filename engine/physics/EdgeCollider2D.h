#pragma once

#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

// An open line of connected segments, smooth across its inner vertices (a body sliding along it does
// not catch on the joins). Grounds are built from these. It collides on both sides, or only on one
// when made one-sided: a one-way ground needs only its upper face, which halves its contacts.
class EdgeCollider2D final : public Cloneable<EdgeCollider2D, Collider2D> {
public:
    EdgeCollider2D();

    const std::vector<Vec2>& points() const { return linePoints; }
    // Local-space points, at least two; points closer than the physics tolerance are merged. The
    // pieces are built again at once (after the step while the world steps). A list handed over
    // by reference is copied into the collider's own, whose storage is kept from call to call.
    void SetPoints(const std::vector<Vec2>& value);
    void SetPoints(std::vector<Vec2>&& value);
    int pointCount() const { return static_cast<int>(linePoints.size()); }
    // One-sided: only the face on the left of the direction the points run collides (the upper face
    // of a line whose points run left to right); bodies pass through from the other side. Off by
    // default: objects meet both faces.
    bool oneSided() const { return singleFace; }
    void SetOneSided(bool value);

    std::vector<ColliderShape> LocalShapes() const override;

protected:
    LocalLine Line() const override { return {&linePoints, singleFace}; }

private:
    std::vector<Vec2> linePoints;
    bool singleFace = false;
};

} // namespace engine
