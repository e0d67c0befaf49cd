/*
 * Turns a sprite into one textured quad in world space, reading the sprite and transform afresh on
 * each draw. Bounds need only a sprite, while drawing also needs its texture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Texture.h"

namespace engine {

Bounds SpriteRenderer::WorldBounds() const
{
    return BoundsOfLocalRect(picture ? picture->LocalRect() : Rect{});
}

void SpriteRenderer::Draw(DrawContext& context)
{
    if (!picture || !picture->texture()) {
        return;
    }
    const Rect local = picture->LocalRect();
    const Rect uv = picture->UVRect(); // top-left origin, v down
    float u0 = uv.x;
    float u1 = uv.x + uv.width;
    // Convert to v up: the rectangle's bottom edge is its larger v in texture rows.
    float vBottom = 1.0f - (uv.y + uv.height);
    // A uv rectangle with y 0 and height 0.5 gives vTop 1 and vBottom 0.5.
    float vTop = 1.0f - uv.y;
    // Flips swap texture coordinates, not corners, so the quad stays put even with an off-centre
    // pivot.
    if (flipX) {
        std::swap(u0, u1);
    }
    if (flipY) {
        std::swap(vBottom, vTop);
    }
    const Affine2D map = LocalToWorld();
    const Color c = color();
    const RenderVertex corners[4] = {
        context.Vertex(map.Apply({local.xMin(), local.yMax()}), {u0, vTop}, c),
        context.Vertex(map.Apply({local.xMax(), local.yMax()}), {u1, vTop}, c),
        context.Vertex(map.Apply({local.xMax(), local.yMin()}), {u1, vBottom}, c),
        context.Vertex(map.Apply({local.xMin(), local.yMin()}), {u0, vBottom}, c),
    };
    // Corners run top-left, top-right, bottom-right, bottom-left; both triangles share the
    // diagonal 0-2.
    static constexpr int quad[6] = {0, 1, 2, 0, 2, 3};
    context.Add(KeyFor(context), picture->texture().get(), corners, quad);
}

} // namespace engine
