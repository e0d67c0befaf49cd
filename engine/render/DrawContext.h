#pragma once

#include <span>

#include "engine/base/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderVertex.h"

namespace engine {

class Camera;
class SortingLayers;
class Texture;

// A 2D affine map from an object's local space to world space (rotation about z, scale, translation).
struct Affine2D {
    Vec2 origin;
    Vec2 axisX{1, 0};
    Vec2 axisY{0, 1};

    Vec2 Apply(Vec2 p) const { return origin + axisX * p.x + axisY * p.y; }
};

// What a renderer needs while one camera draws: the camera's world-to-pixel mapping and the draw list.
// This is the one place where world units (y up) become target pixels (y down).
class DrawContext {
public:
    DrawContext(DrawList& list, const Camera& camera, const SortingLayers& layers, float scaleX,
                float offsetX, float scaleY, float offsetY)
        : drawList(list), viewCamera(camera), sortingLayers(layers), sx(scaleX), ox(offsetX), sy(scaleY),
          oy(offsetY)
    {}

    const Camera& camera() const { return viewCamera; }
    const SortingLayers& layers() const { return sortingLayers; }
    // A vertex at a world point with texture coordinates (0..1, v up: 0 is the texture's bottom row) and a
    // colour.
    RenderVertex Vertex(Vec2 world, Vec2 uv, Color color) const
    {
        RenderVertex v;
        v.x = world.x * sx + ox;
        v.y = world.y * sy + oy;
        v.u = uv.x;
        v.v = 1.0f - uv.y;
        v.r = Color::ToByte(color.r);
        v.g = Color::ToByte(color.g);
        v.b = Color::ToByte(color.b);
        v.a = Color::ToByte(color.a);
        return v;
    }
    // Adds world-space triangles already converted with Vertex().
    void Add(DrawKey key, const Texture* texture, std::span<const RenderVertex> vertices,
             std::span<const int> indices)
    {
        drawList.Add(key, texture, vertices, indices);
    }
    // Pixels per world unit horizontally, for widths given in pixels.
    float PixelsPerUnit() const { return sx; }

private:
    DrawList& drawList;
    const Camera& viewCamera;
    const SortingLayers& sortingLayers;
    float sx;
    float ox;
    float sy;
    float oy;
};

} // namespace engine
