#pragma once

#include <memory>

#include "engine/base/Math.h"

namespace engine {

class Texture;

// A picture cut from a texture: a pixel rectangle (origin top-left), a pivot (0..1 of the rectangle, from
// its lower-left) and pixels per unit. Shared between renderers.
class Sprite {
public:
    // The whole texture, pivot at the centre, 100 pixels per unit.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.0f);
    // A part of a texture; a rectangle outside the texture is clipped to it.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect pixelRect, Vec2 pivot,
                                          float pixelsPerUnit = 100.0f);

    const std::shared_ptr<Texture>& texture() const { return source; }
    Rect rect() const { return pixels; }
    Vec2 pivot() const { return pivotPoint; }
    float pixelsPerUnit() const { return ppu; }
    // Size in world units.
    Vec2 size() const { return {pixels.width / ppu, pixels.height / ppu}; }
    // Local bounds around the pivot, in world units.
    Rect LocalRect() const;
    // Texture coordinates of the rectangle's corners (u0, v0 top-left; u1, v1 bottom-right).
    Rect UVRect() const;

private:
    std::shared_ptr<Texture> source;
    Rect pixels;
    Vec2 pivotPoint{0.5f, 0.5f};
    float ppu = 100.0f;
};

} // namespace engine
