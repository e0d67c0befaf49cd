#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Canvas;

// Sets its canvas's scale factor from the screen size: a constant factor, or the scale that maps a
// reference resolution onto the screen, matching the width (0), the height (1) or a blend in between
// (a logarithmic average, so 0.5 treats wider and taller screens alike).
class CanvasScaler : public Cloneable<CanvasScaler> {
public:
    enum class ScaleMode {
        ConstantPixelSize,
        ScaleWithScreenSize
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    // Design resolution in pixels.
    Vec2 referenceResolution{800, 600};
    // 0 = match the width, 1 = match the height.
    float matchWidthOrHeight = 0.0f;
    // The factor in ConstantPixelSize mode.
    float scaleFactor = 1.0f;

    // The scale factor for a screen of the given size.
    float ScaleFor(Vec2 screenPixels) const;
    // The nearest scaler on the object or its parents (inactive ones included), or nullptr.
    static CanvasScaler* Nearest(const GameObject& object);
};

} // namespace engine
