/*
 * Tests a world point against the component's own box when both sides of its size are positive,
 * and otherwise against the renderer's world bounds.
 */
#include "engine/toolkit/TapCollider.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

bool TapCollider::TapEnabled() const
{
    return isActiveAndEnabled();
}

bool TapCollider::ContainsWorldPoint(Vec2 world) const
{
    if (size.x > 0 && size.y > 0) {
        const Vec3 local = transform()->InverseTransformPoint(Vec3(world, transform()->position().z));
        // Edges count as inside: with size.x 4 and center.x 1, local x from -1 to 3 hits.
        return std::fabs(local.x - center.x) <= size.x * 0.5f &&
               std::fabs(local.y - center.y) <= size.y * 0.5f;
    }
    if (const Renderer* renderer = gameObject()->GetComponent<Renderer>()) {
        const Bounds b = renderer->WorldBounds();
        return world.x >= b.min().x && world.x <= b.max().x && world.y >= b.min().y && world.y <= b.max().y;
    }
    return false;
}

} // namespace engine
