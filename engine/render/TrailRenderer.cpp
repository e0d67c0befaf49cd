/*
 * Keeps a queue of timed points behind a moving object and turns them into a strip of triangles
 * when drawn. LateUpdate drops expired points and adds new ones at the back, so the queue stays
 * ordered from oldest to newest, which both expiry and drawing rely on.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/render/StripBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

void TrailRenderer::LateUpdate()
{
    const double now = Time::time();
    // Only the front needs testing, as it is the oldest. With a time of 0.5 and now at 10.0, a
    // point born at 9.4 goes and one born at 9.6 stays.
    while (!trail.empty() && now - trail.front().born > time) {
        trail.pop_front();
    }
    if (!emitting) {
        return;
    }
    const Vec2 here = transform()->position().xy();
    // Distance is measured from the last point kept, so slow movement adds up: at 0.02 a frame and
    // a minimum of 0.05, the third frame adds a point.
    if (trail.empty() || Vec2::Distance(trail.back().position, here) >= minVertexDistance) {
        trail.push_back({here, now});
    }
}

void TrailRenderer::ShiftOrigin(Vec2 delta)
{
    for (Point& p : trail) {
        p.position += delta;
    }
}

Bounds TrailRenderer::WorldBounds() const
{
    const float z = transform()->position().z;
    Vec2 lo = transform()->position().xy();
    Vec2 hi = lo;
    for (const Point& p : trail) {
        lo = Vec2(std::min(lo.x, p.position.x), std::min(lo.y, p.position.y));
        hi = Vec2(std::max(hi.x, p.position.x), std::max(hi.y, p.position.y));
    }
    const float pad = std::max(startWidth, endWidth);
    return Bounds{Vec3((lo + hi) * 0.5f, z), Vec3((hi - lo) * 0.5f + Vec2(pad, pad), 0)};
}

void TrailRenderer::Draw(DrawContext& context)
{
    if (trail.size() < 2) {
        return;
    }
    // Newest point first, so the start width and colour sit at the object.
    std::vector<Vec2> points;
    points.reserve(trail.size() + 1);
    const Vec2 here = transform()->position().xy();
    // Joins the ribbon to the object between points; at zero distance it would only repeat the
    // newest point.
    if (emitting && Vec2::Distance(trail.back().position, here) > 0) {
        points.push_back(here);
    }
    for (auto it = trail.rbegin(); it != trail.rend(); ++it) {
        points.push_back(it->position);
    }
    vertices.clear();
    indices.clear();
    const Color tint = color() * material.color;
    StripBuilder::Build(context, points, startWidth, endWidth, startColor * tint, endColor * tint, vertices,
                        indices);
    context.Add(KeyFor(context), material.DrawTexture(), vertices, indices);
}

} // namespace engine
