#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/scene/GameObject.h"

namespace engine {

float CanvasScaler::ScaleFor(Vec2 screen) const
{
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    const float logWidth = std::log2(screen.x / referenceResolution.x);
    const float logHeight = std::log2(screen.y / referenceResolution.y);
    const float match = Clamp01(matchWidthOrHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

CanvasScaler* CanvasScaler::Nearest(const GameObject& object)
{
    return object.GetComponentInParent<CanvasScaler>(true);
}

} // namespace engine
