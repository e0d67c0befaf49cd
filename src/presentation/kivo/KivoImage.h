#pragma once

#include "engine/ui/Image.h"
#include "presentation/kivo/KivoLayerPlacement.h"

// The canvas image of one layer of a KivoCanvasAnimator: it builds its mesh from its sprite's own corners
// placed through the layer's matrix around the library item's registration offset, instead of stretching
// the sprite over its rectangle. Added by KivoCanvasSprite::Setup.
class KivoImage : public engine::Cloneable<KivoImage, engine::Image> {
public:
    // Computes the bounds once the object is set up.
    void Awake() override;

    // Stores the layer matrix, position and offset; when something changed (or `forced`), sizes the image to
    // its sprite, asks for a new mesh and recomputes the bounds.
    void UpdateGeometry(float mA, float mB, float mC, float mD, float mX, float mY, engine::Vec2 offset,
                        bool forced);
    // The vertex rule: sprite vertex `p` (sprite units, around its pivot) against the image's pixel-adjusted
    // rectangle `r`, in the image's local space.
    engine::Vec3 AdjustPoint(engine::Vec2 p, engine::Rect r) const;
    // Recomputes the world bounds of the placed sprite corners (a point at the object without a sprite).
    void AdjustBounds();
    // AdjustBounds, then the bounds.
    engine::Bounds GetBounds();
    // Times the geometry was taken over by UpdateGeometry, for tests of the change check.
    int geometryUpdateCount() const { return geometryUpdates; }

protected:
    void OnPopulateMesh(engine::UiMesh& out) override;

private:
    // The sprite's corners in sprite units around its pivot, in mesh order.
    bool SpriteCorners(engine::Vec2 (&corners)[4]) const;

    KivoLayerPlacement placement;
    engine::Vec2 storedOffset;
    engine::Bounds bounds;
    int geometryUpdates = 0;
};
