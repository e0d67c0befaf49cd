#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// A circle around the object's position plus the offset; the radius scales with the object's
// largest scale axis.
class CircleCollider2D final : public Cloneable<CircleCollider2D, Collider2D> {
public:
    float radius() const { return circleRadius; }
    // Radius in local units; changes at run time rebuild the shape.
    void SetRadius(float value);

    std::vector<ColliderShape> LocalShapes() const override;

private:
    float circleRadius = 0.5f;
};

} // namespace engine
