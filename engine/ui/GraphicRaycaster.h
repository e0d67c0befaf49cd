#pragma once

#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;
class Graphic;

// A graphic under a screen point.
struct UiRaycastResult {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    // Draw position within its canvas (higher = drawn later, on top).
    int depth = 0;
    int sortingOrder = 0;
};

// Lets the event system find the graphics of its canvas under a touch. Disabling it switches touches off
// for the whole canvas. Goes on the canvas's object.
class GraphicRaycaster : public Cloneable<GraphicRaycaster> {
public:
    // Appends the raycast targets under the screen point, topmost first: active and enabled, not under a
    // canvas group that lets touches through, inside every mask above them.
    void Raycast(Vec2 screenPoint, std::vector<UiRaycastResult>& out) const;
};

} // namespace engine
