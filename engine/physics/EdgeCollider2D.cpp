#include "engine/physics/EdgeCollider2D.h"

namespace engine {

EdgeCollider2D::EdgeCollider2D() : linePoints{{-0.5f, 0.0f}, {0.5f, 0.0f}} {}

void EdgeCollider2D::SetPoints(const std::vector<Vec2>& value)
{
    linePoints.assign(value.begin(), value.end());
    GeometryChanged();
}

void EdgeCollider2D::SetPoints(std::vector<Vec2>&& value)
{
    linePoints = std::move(value);
    GeometryChanged();
}

void EdgeCollider2D::SetOneSided(bool value)
{
    if (singleFace != value) {
        singleFace = value;
        GeometryChanged();
    }
}

std::vector<ColliderShape> EdgeCollider2D::LocalShapes() const
{
    std::vector<ColliderShape> shapes(1);
    ColliderShape& shape = shapes.front();
    shape.kind = ColliderShape::Kind::Chain;
    shape.oneSided = singleFace;
    std::vector<Vec2>& moved = shape.paths.emplace_back();
    moved.reserve(linePoints.size());
    for (const Vec2& p : linePoints) {
        moved.push_back(p + offset());
    }
    return shapes;
}

} // namespace engine
