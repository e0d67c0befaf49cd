#pragma once

#include "engine/base/Math.h"

// How far and which way a finger moved between two points of one touch. Lengths are measured on the
// reference screen (the screen scaled to 720 pixels high), so a swipe needs the same finger travel
// whatever the camera shows and whatever the device's resolution; directions are taken in the world,
// where the boost acts.
class SwipeGesture {
public:
    SwipeGesture() = delete;

    // Height of the reference screen in pixels.
    static constexpr float ReferenceHeight = 720.0f;

    // Distance between two screen points (pixels) in reference pixels on a screen `screenHeight`
    // pixels high; 0 for a screen without height.
    static float ReferenceDistance(engine::Vec2 fromPixels, engine::Vec2 toPixels, float screenHeight);
    // The normalised world direction from one point to the other; (0, 0) for a move shorter than
    // 0.00001.
    static engine::Vec2 Direction(engine::Vec2 fromWorld, engine::Vec2 toWorld);
};
