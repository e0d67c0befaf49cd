/*
 * Measures the gaps between the root canvas's pixel rectangle and the device's safe area, converts
 * them to canvas units and applies them to the rectangle's offsets or size. The mode flags select
 * a single branch, and listeners then receive the pixel insets whichever branch ran. The fit
 * starts from the rectangle's current values, so repeated calls of SetupSafeArea add up.
 */
#include "presentation/SafeAreaUtil.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/Device.h"

void SafeAreaUtil::Start()
{
    SetupSafeArea();
}

void SafeAreaUtil::SetupSafeArea()
{
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    if (rect == nullptr || canvas == nullptr) {
        engine::Log::Warning("SafeAreaUtil: needs a rectangle under a canvas on object " +
                             gameObject()->name());
        return;
    }
    const engine::Rect screen = canvas->rootCanvas()->pixelRect();
    const platform::PixelRect safe = platform::Device::Get().SafeArea();
    // For a screen spanning y 0 to 2400 and a safe area from y 0 with height 2300, the top inset
    // is 100 and the bottom inset 0.
    const float top = std::fabs(screen.yMax() - static_cast<float>(safe.y + safe.height));
    const float bottom = std::fabs(screen.yMin() - static_cast<float>(safe.y));
    const float left = std::fabs(screen.xMin() - static_cast<float>(safe.x));
    const float right = std::fabs(screen.xMax() - static_cast<float>(safe.x + safe.width));

    // The insets are screen pixels; the rectangle is laid out in canvas units.
    float scale = canvas->rootCanvas()->scaleFactor();
    // Written as a negation so that NaN is caught along with zero and negative values; dividing by
    // those would give unusable offsets. A scale of 1 treats pixels as canvas units.
    if (!(scale > 0.0f)) {
        engine::Log::Warning("SafeAreaUtil: canvas scale factor is not positive on object " +
                             gameObject()->name());
        scale = 1.0f;
    }
    // An inset of 100 pixels at scale factor 2 becomes 50 canvas units.
    const float topUnits = top / scale;
    const float bottomUnits = bottom / scale;
    const float leftUnits = left / scale;
    const float rightUnits = right / scale;

    const engine::Vec2 min = rect->offsetMin();
    const engine::Vec2 max = rect->offsetMax();
    // Moving an edge inwards means lowering offsetMax or raising offsetMin, hence the opposite
    // signs in these branches.
    if (TopHeightFullRect) {
        rect->SetOffsetMax({max.x, max.y - topUnits});
    } else if (BottomHeightFullRect) {
        rect->SetOffsetMin({min.x, min.y + bottomUnits});
    } else if (LeftHeightFullRect) {
        rect->SetOffsetMin({min.x + leftUnits, min.y});
    } else if (HorizontalFullRect) {
        rect->SetOffsetMin({min.x + leftUnits, min.y});
        rect->SetOffsetMax({max.x - rightUnits, max.y});
    } else if (TopHeightOnly) {
        rect->SetSizeDelta(rect->sizeDelta() + engine::Vec2(0.0f, topUnits));
    } else if (BottomHeightOnly) {
        rect->SetSizeDelta(rect->sizeDelta() + engine::Vec2(0.0f, bottomUnits));
    } else {
        rect->SetOffsetMin({min.x + leftUnits, min.y + bottomUnits});
        rect->SetOffsetMax({max.x - rightUnits, max.y - topUnits});
    }
    // Reached only after a fit; the early return above raises nothing.
    OnSetSafeArea.Raise(top, bottom);
}
