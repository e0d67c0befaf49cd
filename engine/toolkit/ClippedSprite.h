#pragma once

#include "engine/toolkit/ToolkitSprite.h"

namespace engine {

// A sprite showing only part of itself: a clip rectangle in 0..1 of the sprite (origin lower-left), used
// for progress bars that fill.
class ClippedSprite : public Cloneable<ClippedSprite, ToolkitSprite> {
public:
    Rect clipRect() const { return clip; }
    // Sets the visible part; values are clamped to 0..1.
    void SetClipRect(Rect value);

protected:
    void PlaceVertices(const SpriteDefinition& definition, std::vector<Vec3>& positions) const override;
    void BuildMesh(const SpriteDefinition& definition, std::vector<Vec3>& positions, std::vector<Vec2>& uvs,
                   std::vector<int>& indices) const override;

private:
    Rect clip{0, 0, 1, 1};
};

} // namespace engine
