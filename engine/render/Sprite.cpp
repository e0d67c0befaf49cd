/*
 * Cuts pictures out of textures and converts their pixel rectangles into the two forms drawing
 * needs: a world-unit rectangle around the pivot and a fraction of the texture. Clipping happens
 * once, on creation.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit)
{
    const float w = texture ? static_cast<float>(texture->width()) : 1.0f;
    const float h = texture ? static_cast<float>(texture->height()) : 1.0f;
    // The size is read above first, because the move empties the pointer.
    return Create(std::move(texture), Rect{0, 0, w, h}, {0.5f, 0.5f}, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect pixelRect, Vec2 pivot,
                                       float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    if (texture) {
        const float w = static_cast<float>(texture->width());
        const float h = static_cast<float>(texture->height());
        const float x0 = std::clamp(pixelRect.x, 0.0f, w);
        const float y0 = std::clamp(pixelRect.y, 0.0f, h);
        // Using x0 as the lower bound keeps the width from going negative. In a 64-wide texture, x
        // -10 and width 30 become 0 and 20; x 70 becomes 64 with width 0.
        const float x1 = std::clamp(pixelRect.x + pixelRect.width, x0, w);
        const float y1 = std::clamp(pixelRect.y + pixelRect.height, y0, h);
        pixelRect = Rect{x0, y0, x1 - x0, y1 - y0};
    }
    sprite->source = std::move(texture);
    sprite->pixels = pixelRect;
    sprite->pivotPoint = pivot;
    // size() divides by this, so zero or less falls back to 100.
    sprite->ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

Rect Sprite::LocalRect() const
{
    const Vec2 s = size();
    return Rect{-pivotPoint.x * s.x, -pivotPoint.y * s.y, s.x, s.y};
}

Rect Sprite::UVRect() const
{
    if (!source) {
        return Rect{0, 0, 1, 1};
    }
    const float w = static_cast<float>(source->width());
    const float h = static_cast<float>(source->height());
    // The result holds a corner and a size: pixels (16, 0, 16, 32) of a 64x64 texture give (0.25,
    // 0, 0.25, 0.5).
    return Rect{pixels.x / w, pixels.y / h, pixels.width / w, pixels.height / h};
}

} // namespace engine
