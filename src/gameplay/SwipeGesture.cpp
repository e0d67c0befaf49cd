/*
 * Converts two touch points into a resolution-independent length and a unit direction; on a screen
 * 1440 pixels high, 200 pixels count as 100.
 */
#include "gameplay/SwipeGesture.h"

namespace {

constexpr float TinyLength = 0.00001f;

} // namespace

float SwipeGesture::ReferenceDistance(engine::Vec2 fromPixels, engine::Vec2 toPixels, float screenHeight)
{
    // Written as a negation so that a NaN height also returns 0.
    if (!(screenHeight > 0.0f)) {
        return 0.0f;
    }
    return engine::Vec2::Distance(fromPixels, toPixels) * (ReferenceHeight / screenHeight);
}

engine::Vec2 SwipeGesture::Direction(engine::Vec2 fromWorld, engine::Vec2 toWorld)
{
    engine::Vec2 delta = toWorld - fromWorld;
    float length = delta.Length();
    return length > TinyLength ? delta / length : engine::Vec2{};
}
