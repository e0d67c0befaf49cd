#include "engine/toolkit/ColliderTapShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Even-odd rule: inside when a ray from the point crosses the outline an odd number of times.
bool InsideOutline(const std::vector<Vec2>& outline, Vec2 p)
{
    bool inside = false;
    const std::size_t n = outline.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace

bool ColliderTapShape::TapEnabled() const
{
    return target.isActiveAndEnabled() && !target.IsDestroying();
}

bool ColliderTapShape::ContainsWorldPoint(Vec2 world) const
{
    const Transform* own = target.transform();
    if (own == nullptr) {
        return false;
    }
    const Vec3 scale = own->lossyScale();
    auto place = [own](Vec2 local) { return own->TransformPoint(Vec3(local, 0.0f)).xy(); };
    for (const ColliderShape& shape : target.LocalShapes()) {
        switch (shape.kind) {
        case ColliderShape::Kind::Circle: {
            // Circles stay round under scale, with the larger factor, as the physics world builds them.
            const float r = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            const Vec2 d = world - place(shape.center);
            if (r > 0.0f && d.x * d.x + d.y * d.y <= r * r) {
                return true;
            }
            break;
        }
        case ColliderShape::Kind::Polygon: {
            // The outlines nest by the even-odd rule, so holes of rings are not inside.
            bool inside = false;
            for (const auto& path : shape.paths) {
                if (path.size() < 3) {
                    continue;
                }
                std::vector<Vec2> placed;
                placed.reserve(path.size());
                for (const Vec2& p : path) {
                    placed.push_back(place(p));
                }
                if (InsideOutline(placed, world)) {
                    inside = !inside;
                }
            }
            if (inside) {
                return true;
            }
            break;
        }
        case ColliderShape::Kind::Chain:
            break;
        }
    }
    return false;
}

} // namespace engine
