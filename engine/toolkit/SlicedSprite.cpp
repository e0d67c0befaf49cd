/*
 * Builds a 4x4 vertex grid whose outer cells keep the border widths while the middle ones take up
 * the rest of the size. SliceLines and PlaceGrid serve both the full mesh build and the
 * positions-only update, so the vertex order is the same in both and existing uvs and indices
 * still fit.
 */
#include "engine/toolkit/SlicedSprite.h"

#include <algorithm>

#include "engine/toolkit/SpriteDefinition.h"

namespace engine {

void SlicedSprite::SetDimensions(Vec2 pixels)
{
    // Negative sizes become 0, which SliceLines relies on when it scales the borders down.
    size = Vec2(std::max(pixels.x, 0.0f), std::max(pixels.y, 0.0f));
    SpriteGeometryChanged();
}

void SlicedSprite::SetBorders(float l, float b, float r, float t)
{
    left = std::max(l, 0.0f);
    bottom = std::max(b, 0.0f);
    right = std::max(r, 0.0f);
    top = std::max(t, 0.0f);
    SpriteGeometryChanged();
}

void SlicedSprite::PlaceVertices(const SpriteDefinition& definition, std::vector<Vec3>& positions) const
{
    float xs[4];
    float ys[4];
    SliceLines(xs, ys);
    PlaceGrid(definition, xs, ys, positions);
}

void SlicedSprite::SliceLines(float xs[4], float ys[4]) const
{
    // Borders wider than the drawn size shrink together so the slices never cross.
    float l = left;
    float r = right;
    float b = bottom;
    float t = top;
    // Borders of 30 and 30 on a width of 40 give k = 0.67: each becomes 20 and the middle column
    // has no width. The two axes shrink independently.
    if (l + r > size.x && l + r > 0) {
        const float k = size.x / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > size.y && b + t > 0) {
        const float k = size.y / (b + t);
        b *= k;
        t *= k;
    }
    xs[0] = -size.x * 0.5f;
    xs[1] = -size.x * 0.5f + l;
    xs[2] = size.x * 0.5f - r;
    xs[3] = size.x * 0.5f;
    ys[0] = -size.y * 0.5f;
    ys[1] = -size.y * 0.5f + b;
    ys[2] = size.y * 0.5f - t;
    ys[3] = size.y * 0.5f;
}

void SlicedSprite::PlaceGrid(const SpriteDefinition& d, const float xs[4], const float ys[4],
                             std::vector<Vec3>& positions) const
{
    const float ppu = d.pixelsPerUnit;
    const Vec3 s = scale();
    positions.clear();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            positions.emplace_back(xs[col] / ppu * s.x, ys[row] / ppu * s.y, 0.0f);
        }
    }
}

void SlicedSprite::BuildMesh(const SpriteDefinition& d, std::vector<Vec3>& positions, std::vector<Vec2>& uvs,
                             std::vector<int>& indices) const
{
    float xs[4];
    float ys[4];
    SliceLines(xs, ys);
    const Rect uv = d.uvRect;
    const float du = d.pixelSize.x > 0 ? uv.width / d.pixelSize.x : 0;
    const float dv = d.pixelSize.y > 0 ? uv.height / d.pixelSize.y : 0;
    // Uses the full borders, not the shrunken ones, so a squeezed corner still shows its whole
    // art. With a uv width of 0.5 over 100 pixels, a border of 20 lies 0.1 in from the edge.
    const float us[4] = {uv.xMin(), uv.xMin() + left * du, uv.xMax() - right * du, uv.xMax()};
    const float vs[4] = {uv.yMin(), uv.yMin() + bottom * dv, uv.yMax() - top * dv, uv.yMax()};
    PlaceGrid(d, xs, ys, positions);
    uvs.clear();
    indices.clear();
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            uvs.emplace_back(us[col], vs[row]);
        }
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const int i = row * 4 + col;
            // Two triangles per cell, with i + 4 being the vertex one row up: the first cell gives
            // 0, 1, 5 and 0, 5, 4.
            indices.insert(indices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
        }
    }
}

} // namespace engine
