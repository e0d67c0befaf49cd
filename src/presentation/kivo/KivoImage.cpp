/*
 * Builds a four-corner mesh and world bounds from the sprite, the stored matrix and the offset.
 * Both go through SpriteCorners and AdjustPoint, so the measured box matches what is drawn.
 * UpdateGeometry is the entry for new placements and refreshes size, mesh and bounds together.
 */
#include "presentation/kivo/KivoImage.h"

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

void KivoImage::Awake()
{
    Image::Awake();
    AdjustBounds();
}

void KivoImage::UpdateGeometry(float a, float b, float c, float d, float x, float y, engine::Vec2 offset,
                               bool forced)
{
    const KivoLayerPlacement next{a, b, c, d, x, y};
    // The limit applies to a squared length, so offset shifts below about 0.00001 count as
    // unchanged.
    const bool same = next == placement && (offset - storedOffset).SqrLength() < 9.9999994e-11f;
    if (!forced && same) {
        return;
    }
    placement = next;
    storedOffset = offset;
    ++geometryUpdates;
    // The size is set before the bounds because AdjustPoint depends on the rectangle.
    SetNativeSize();
    SetVerticesDirty();
    AdjustBounds();
}

engine::Vec3 KivoImage::AdjustPoint(engine::Vec2 p, engine::Rect r) const
{
    const float ppu = sprite() ? sprite()->pixelsPerUnit() : 100.0f;
    // With 100 pixels per unit, p.x 0.5, r.x -50 and offset 10, u is 50 + 50 - 10 = 90.
    const float u = p.x * ppu - r.x - storedOffset.x;
    const float w = p.y * ppu + r.y + storedOffset.y;
    return {placement.Place(u, w), 0.0f};
}

bool KivoImage::SpriteCorners(engine::Vec2 (&corners)[4]) const
{
    if (!sprite()) {
        return false;
    }
    const engine::Rect local = sprite()->LocalRect();
    corners[0] = {local.xMin(), local.yMin()};
    corners[1] = {local.xMin(), local.yMax()};
    corners[2] = {local.xMax(), local.yMax()};
    corners[3] = {local.xMax(), local.yMin()};
    return true;
}

void KivoImage::AdjustBounds()
{
    engine::Transform* t = transform();
    if (t == nullptr) {
        return;
    }
    engine::Vec2 corners[4];
    if (!SpriteCorners(corners)) {
        bounds = engine::Bounds{t->position(), engine::Vec3()};
        return;
    }
    const engine::Rect r = GetPixelAdjustedRect();
    for (int i = 0; i < 4; ++i) {
        const engine::Vec3 world = t->TransformPoint(AdjustPoint(corners[i], r));
        if (i == 0) {
            // Starting at the first corner drops the previous box, which would otherwise only
            // grow.
            bounds = engine::Bounds{world, engine::Vec3()};
        } else {
            bounds.Encapsulate(world);
        }
    }
}

engine::Bounds KivoImage::GetBounds()
{
    // Recomputed on each request, because the object may have moved without UpdateGeometry being
    // called.
    AdjustBounds();
    return bounds;
}

void KivoImage::OnPopulateMesh(engine::UiMesh& out)
{
    // Cleared before the sprite check, so an image without a sprite ends up with an empty mesh.
    out.Clear();
    engine::Vec2 corners[4];
    if (!SpriteCorners(corners)) {
        return;
    }
    // Vertex colours travel at 8 bits per channel.
    const engine::Color c = color();
    const engine::Color quantised = engine::Color::FromBytes(
        engine::Color::ToByte(engine::Clamp01(c.r)), engine::Color::ToByte(engine::Clamp01(c.g)),
        engine::Color::ToByte(engine::Clamp01(c.b)), engine::Color::ToByte(engine::Clamp01(c.a)));
    const engine::Rect uv = SpriteUV();
    // Same corner order as SpriteCorners; the triangles below share the diagonal from corner 0 to
    // corner 2.
    const engine::Vec2 uvs[4] = {
        {uv.xMin(), uv.yMin()}, {uv.xMin(), uv.yMax()}, {uv.xMax(), uv.yMax()}, {uv.xMax(), uv.yMin()}};
    const engine::Rect r = GetPixelAdjustedRect();
    for (int i = 0; i < 4; ++i) {
        out.AddVertex(AdjustPoint(corners[i], r).xy(), quantised, uvs[i]);
    }
    out.AddTriangle(0, 1, 2);
    out.AddTriangle(2, 3, 0);
}
