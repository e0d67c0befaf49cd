#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

// The jellyfish that drifts across the hill along a flight path. When the world re-centres, the hill
// moves the rest of its path with it. Its flight itself arrives with the jellyfish.
class Jellyfish : public engine::Cloneable<Jellyfish> {
public:
    std::string ClassName() const override { return "Jellyfish"; }

    // The running flight along its path, and what it does when the path ends.
    engine::Tween flightTween;
    std::function<void()> onFlightComplete;

    // Flies the path (world points) from where it is over `seconds`, then `onComplete`.
    void StartFlight(std::vector<engine::Vec3> waypoints, float seconds, std::function<void()> onComplete);
    // While it flies: the rest of the flight goes from where it is through the old path's middle of the
    // remaining part and its end, both moved by the offset, over the remaining time, with the same
    // completion. Otherwise nothing.
    void OffsetMoveFromCurrentPosition(float x, float y, float z);
};
