/*
 * Describes the collider as one local circle, rebuilt when the radius changes.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>

namespace engine {

void CircleCollider2D::SetRadius(float value)
{
    // A negative radius becomes 0, for which the base builds no piece.
    circleRadius = std::max(0.0f, value);
    GeometryChanged();
}

std::vector<ColliderShape> CircleCollider2D::LocalShapes() const
{
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Circle;
    shape.center = offset();
    shape.radius = circleRadius;
    return {shape};
}

} // namespace engine
