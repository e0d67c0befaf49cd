/*
 * Draws a sprite as one quad cut to a clip rectangle, given as fractions of the sprite.
 * SetClipRect stores the clamped fractions and reports the geometry as changed; BuildMesh applies
 * them to both the bounds and the uv rectangle, so the picture is cut off and not squeezed.
 */
#include "engine/toolkit/ClippedSprite.h"

#include "engine/toolkit/SpriteDefinition.h"

namespace engine {

void ClippedSprite::SetClipRect(Rect value)
{
    const float x0 = Clamp01(value.xMin());
    const float y0 = Clamp01(value.yMin());
    // Clamping from x0 up makes a right edge left of the left one give zero width, not a flipped
    // quad: 0.5 to 0.2 becomes 0.5 to 0.5.
    const float x1 = Clamp(value.xMax(), x0, 1.0f);
    const float y1 = Clamp(value.yMax(), y0, 1.0f);
    clip = Rect::MinMax(x0, y0, x1, y1);
    SpriteGeometryChanged();
}

void ClippedSprite::PlaceVertices(const SpriteDefinition& definition, std::vector<Vec3>& positions) const
{
    std::vector<Vec2> uvs;
    std::vector<int> indices;
    BuildMesh(definition, positions, uvs, indices);
}

void ClippedSprite::BuildMesh(const SpriteDefinition& d, std::vector<Vec3>& positions, std::vector<Vec2>& uvs,
                              std::vector<int>& indices) const
{
    const Vec3 lo = d.bounds.min();
    const Vec3 hi = d.bounds.max();
    const Vec3 s = scale();
    // With bounds from -10 to 10, a clip edge of 0.25 lands at -5 before scaling.
    const float x0 = LerpUnclamped(lo.x, hi.x, clip.xMin()) * s.x;
    const float x1 = LerpUnclamped(lo.x, hi.x, clip.xMax()) * s.x;
    const float y0 = LerpUnclamped(lo.y, hi.y, clip.yMin()) * s.y;
    const float y1 = LerpUnclamped(lo.y, hi.y, clip.yMax()) * s.y;
    const Rect uv = d.uvRect;
    const float u0 = LerpUnclamped(uv.xMin(), uv.xMax(), clip.xMin());
    const float u1 = LerpUnclamped(uv.xMin(), uv.xMax(), clip.xMax());
    const float v0 = LerpUnclamped(uv.yMin(), uv.yMax(), clip.yMin());
    const float v1 = LerpUnclamped(uv.yMin(), uv.yMax(), clip.yMax());
    positions = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    uvs = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    indices = {0, 1, 2, 0, 2, 3};
}

} // namespace engine
