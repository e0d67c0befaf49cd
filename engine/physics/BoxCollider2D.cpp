/*
 * Turns a size and an offset into one four-corner polygon for the base collider to place.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace engine {

void BoxCollider2D::SetSize(Vec2 value)
{
    // Dropping the signs keeps the corners in LocalShapes running counter-clockwise.
    boxSize = {std::fabs(value.x), std::fabs(value.y)};
    GeometryChanged();
}

std::vector<ColliderShape> BoxCollider2D::LocalShapes() const
{
    const Vec2 h = boxSize * 0.5f;
    const Vec2 c = offset();
    ColliderShape shape;
    shape.kind = ColliderShape::Kind::Polygon;
    shape.paths = {{c + Vec2(-h.x, -h.y), c + Vec2(h.x, -h.y), c + Vec2(h.x, h.y), c + Vec2(-h.x, h.y)}};
    return {shape};
}

} // namespace engine
