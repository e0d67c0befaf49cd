#pragma once

#include "engine/toolkit/ToolkitSprite.h"

namespace engine {

// A nine-sliced sprite: drawn at any size in sprite pixels (centred), with borders (sprite pixels) that
// keep their size while the middle stretches. Panels and bars use it.
class SlicedSprite : public Cloneable<SlicedSprite, ToolkitSprite> {
public:
    // Size in sprite pixels (converted with the sprite's pixels per unit).
    Vec2 dimensions() const { return size; }
    void SetDimensions(Vec2 pixels);
    // Border widths in sprite pixels: left, bottom, right, top.
    void SetBorders(float left, float bottom, float right, float top);
    float borderLeft() const { return left; }
    float borderBottom() const { return bottom; }
    float borderRight() const { return right; }
    float borderTop() const { return top; }

protected:
    void PlaceVertices(const SpriteDefinition& definition, std::vector<Vec3>& positions) const override;
    void BuildMesh(const SpriteDefinition& definition, std::vector<Vec3>& positions, std::vector<Vec2>& uvs,
                   std::vector<int>& indices) const override;

private:
    // The x and y of the four slice lines, in pixels about the centre.
    void SliceLines(float xs[4], float ys[4]) const;
    // The 4x4 grid of vertices on those lines, in units, scaled.
    void PlaceGrid(const SpriteDefinition& d, const float xs[4], const float ys[4],
                   std::vector<Vec3>& positions) const;
    Vec2 size{64, 64};
    float left = 0;
    float bottom = 0;
    float right = 0;
    float top = 0;
};

} // namespace engine
