#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/RenderVertex.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;

// One graphic of a canvas in draw order, with what its parents decide for it.
struct CanvasItem {
    Graphic* graphic = nullptr;
    // Product of the canvas groups' alphas above it.
    float groupAlpha = 1.0f;
    // False when a canvas group above it does not block raycasts.
    bool raycastable = true;
    // Screen rectangle (pixels, origin bottom-left) it is clipped to, when clipped.
    bool clipped = false;
    Rect clip;
};

// A screen canvas: its object's rectangle covers the screen in canvas units (pixels / scale factor), and its
// graphics draw over every world camera in ascending sorting order. The scale factor comes from a
// CanvasScaler on the same object when there is one. Needs a RectTransform (added when missing). A canvas
// under another canvas is part of that one's drawing.
class Canvas : public Cloneable<Canvas>, public CanvasPass {
public:
    Canvas() = default;
    Canvas(const Canvas& other);
    ~Canvas() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    int sortingOrder() const { return order; }
    void SetSortingOrder(int value) { order = value; }
    // Screen pixels per canvas unit.
    float scaleFactor() const { return scale; }
    // Sets the scale factor (a CanvasScaler overrides it at each layout); values <= 0 are ignored.
    void SetScaleFactor(float value);
    // Sprite pixels per canvas unit at native size, for every 100 pixels per world unit of the sprite.
    float referencePixelsPerUnit() const { return referencePpu; }
    void SetReferencePixelsPerUnit(float value) { referencePpu = value; }

    // The screen rectangle the canvas covers, in pixels.
    Rect pixelRect() const;
    // True when no canvas lies above this one.
    bool isRootCanvas() const;
    // The topmost canvas above (or this one).
    Canvas* rootCanvas();

    // Lays out every canvas now, so rectangles, sizes and line counts are current.
    static void ForceUpdateCanvases();

    // Every graphic under the canvas in draw order (parents before children, siblings in order), with the
    // alpha, raycast and clip decisions of the canvas groups and masks above it.
    void CollectItems(std::vector<CanvasItem>& out) const;

    // Drives the canvas rectangle from the screen size and scale (called by the layout pass).
    void FitToScreen(Vec2 screenPixels);

    // Something a rectangle or layout group under this root canvas depends on changed since it was
    // last laid out (set by the UI service as the changes are made; a new canvas starts so).
    bool layoutDirty() const { return dirtyLayout; }
    void MarkLayoutDirty() { dirtyLayout = true; }
    void ClearLayoutDirty() { dirtyLayout = false; }

    int CanvasSortingOrder() const override { return order; }
    void DrawCanvas(RenderDevice& device) override;

private:
    int order = 0;
    float scale = 1.0f;
    float referencePpu = 100.0f;
    bool registered = false;
    bool dirtyLayout = true;
    std::vector<CanvasItem> drawItems;
    // One element's vertices on the screen, kept between draws.
    std::vector<RenderVertex> drawVertices;
};

} // namespace engine
