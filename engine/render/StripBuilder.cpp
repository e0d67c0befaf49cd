/*
 * Walks the polyline twice, first for its total length, then to place a pair of vertices at each
 * point and join it to the previous pair with two triangles. Output is appended, so several
 * ribbons can share the arrays.
 */
#include "engine/render/StripBuilder.h"

#include <algorithm>

namespace engine {

void StripBuilder::Build(const DrawContext& context, const std::vector<Vec2>& points, float startWidth,
                         float endWidth, Color startColor, Color endColor,
                         std::vector<RenderVertex>& vertices, std::vector<int>& indices)
{
    const std::size_t n = points.size();
    if (n < 2) {
        return;
    }
    float total = 0;
    for (std::size_t i = 1; i < n; ++i) {
        total += Vec2::Distance(points[i - 1], points[i]);
    }
    float along = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0) {
            along += Vec2::Distance(points[i - 1], points[i]);
        }
        // Points (0,0), (3,0), (3,1) give t 0, 0.75 and 1; if all points coincide, t stays 0.
        const float t = total > 0 ? along / total : 0.0f;
        Vec2 normal;
        const Vec2 before = i > 0 ? (points[i] - points[i - 1]).Normalized() : Vec2{};
        const Vec2 after = i + 1 < n ? (points[i + 1] - points[i]).Normalized() : Vec2{};
        Vec2 direction = (before + after).Normalized();
        // On an exact reversal the two directions cancel out, so one segment's direction is used
        // instead.
        if (direction.SqrLength() == 0) {
            direction = after.SqrLength() > 0 ? after : before;
        }
        normal = Vec2(-direction.y, direction.x);
        // Widen the join so the ribbon keeps its width around bends, within reason.
        float miter = 1.0f;
        const Vec2 segment = after.SqrLength() > 0 ? after : before;
        const float cosine = Vec2::Dot(direction, segment);
        // A right-angle bend has cosine 0.707 and miter 1.414. The cap of 4 equals 1 / 0.25, so
        // the width does not jump at the threshold.
        if (cosine > 0.25f) {
            miter = 1.0f / cosine;
        } else {
            miter = 4.0f;
        }
        const float half = LerpUnclamped(startWidth, endWidth, t) * 0.5f * miter;
        const Color c = Color::Lerp(startColor, endColor, t);
        const int base = static_cast<int>(vertices.size());
        vertices.push_back(context.Vertex(points[i] + normal * half, {t, 1}, c));
        vertices.push_back(context.Vertex(points[i] - normal * half, {t, 0}, c));
        if (i > 0) {
            // For the second point of a first ribbon, base is 2 and the triangles are 0,1,3 and
            // 0,3,2.
            indices.insert(indices.end(), {base - 2, base - 1, base + 1, base - 2, base + 1, base});
        }
    }
}

} // namespace engine
