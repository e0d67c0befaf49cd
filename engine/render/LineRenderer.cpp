/*
 * Draws a list of points as a textured strip whose width and colour run from a start to an end
 * value. Draw and WorldBounds both start from WorldPoints, so they agree on where the line lies in
 * either coordinate space. Smooth stands apart: it returns a denser, curved copy of a point list.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/StripBuilder.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Passes through p1 at t = 0 and p2 at t = 1; p0 and p3 only shape the tangents.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t)
{
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

} // namespace

std::vector<Vec3> LineRenderer::Smooth(const std::vector<Vec3>& input, float step)
{
    // Written as a negation so that a NaN step is refused too.
    if (input.size() < 2 || !(step > 0)) {
        return input;
    }
    std::vector<Vec3> out;
    const std::size_t n = input.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        // The first and last spans lack an outer neighbour, so the end point stands in for it.
        const Vec3 p0 = input[i == 0 ? 0 : i - 1];
        const Vec3 p1 = input[i];
        const Vec3 p2 = input[i + 1];
        const Vec3 p3 = input[std::min(i + 2, n - 1)];
        out.push_back(p1);
        // A span of 1 with step 0.25 gives 4 pieces and adds points at t = 0.25, 0.5 and 0.75. The
        // value stays a double until capped, since a tiny step could overflow an int.
        const double pieces = std::trunc(static_cast<double>(Vec3::Distance(p1, p2)) / step);
        // A span of thousands of pieces is a caller's mistake; keep the output bounded.
        const int count = static_cast<int>(std::min(pieces, 10000.0));
        for (int k = 1; k < count; ++k) {
            out.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(count)));
        }
    }
    out.push_back(input.back());
    return out;
}

std::vector<Vec2> LineRenderer::WorldPoints() const
{
    std::vector<Vec2> out;
    out.reserve(points.size());
    for (const Vec3& p : points) {
        out.push_back(useWorldSpace ? p.xy() : transform()->TransformPoint(p).xy());
    }
    return out;
}

void LineRenderer::ShiftOrigin(Vec2 delta)
{
    // Local points already follow the transform.
    if (!useWorldSpace) {
        return;
    }
    for (Vec3& p : points) {
        p += Vec3(delta, 0.0f);
    }
}

Bounds LineRenderer::WorldBounds() const
{
    const std::vector<Vec2> world = WorldPoints();
    const float z = transform()->position().z;
    if (world.empty()) {
        return Bounds{Vec3(transform()->position().xy(), z), Vec3()};
    }
    Vec2 lo = world[0];
    Vec2 hi = world[0];
    for (const Vec2& p : world) {
        lo = Vec2(std::min(lo.x, p.x), std::min(lo.y, p.y));
        hi = Vec2(std::max(hi.x, p.x), std::max(hi.y, p.y));
    }
    // The points alone ignore the line's width; widths 0.1 and 0.3 pad each side by 0.6.
    const float pad = std::max(startWidth, endWidth) * 2.0f;
    return Bounds{Vec3((lo + hi) * 0.5f, z), Vec3((hi - lo) * 0.5f + Vec2(pad, pad), 0)};
}

void LineRenderer::Draw(DrawContext& context)
{
    // The buffers are reused between draws, which keeps their storage.
    vertices.clear();
    indices.clear();
    const Color tint = color() * material.color;
    StripBuilder::Build(context, WorldPoints(), startWidth, endWidth, startColor * tint, endColor * tint,
                        vertices, indices);
    context.Add(KeyFor(context), material.DrawTexture(), vertices, indices);
}

} // namespace engine
