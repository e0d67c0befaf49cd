/*
 * Start queues a routine that calls Fit once the frame has ended. Fit adds to the present offsets
 * instead of setting them, so a further call moves the edges in again.
 */
#include "online/QuarvelMoreApps_SafeAreaUtil.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "platform/Device.h"

void QuarvelMoreApps_SafeAreaUtil::Start()
{
    // A fit still waiting from an earlier start is dropped, since two would inset twice.
    StopAllRoutines();
    StartRoutine(FitAtEndOfFrame());
}

engine::Routine QuarvelMoreApps_SafeAreaUtil::FitAtEndOfFrame()
{
    engine::EndOfFrame end;
    co_await end;
    Fit();
}

void QuarvelMoreApps_SafeAreaUtil::Fit()
{
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>();
    if (!rect || !canvas) {
        return;
    }
    const engine::Rect pixels = canvas->pixelRect();
    const platform::PixelRect safe = platform::Device::Get().SafeArea();
    // With a canvas from 0 to 2400 and a safe area at x 100, 2200 wide, left is 100 and right is
    // |2300 - 2400| = 100.
    const float left = std::fabs(static_cast<float>(safe.x) - pixels.xMin());
    const float bottom = std::fabs(static_cast<float>(safe.y) - pixels.yMin());
    const float right = std::fabs(static_cast<float>(safe.x + safe.width) - pixels.xMax());
    const float top = std::fabs(static_cast<float>(safe.y + safe.height) - pixels.yMax());
    rect->SetOffsetMin(rect->offsetMin() + engine::Vec2{left, bottom});
    rect->SetOffsetMax(rect->offsetMax() - engine::Vec2{right, top});
}
