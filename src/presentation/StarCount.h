#pragma once

#include <functional>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {
class Trackable;
} // namespace engine

// How star displays count: the number with the device language's group separators ("N0"), and the
// half-second count from the number on screen to a new one. Shared by the title and store counter and
// the airstrike screen's counter, so every star display counts alike.
class StarCount {
public:
    StarCount() = delete;

    // Seconds a count takes.
    static constexpr float CountSeconds = 0.5f;

    // The value as a whole number with group separators ("12,345" in English).
    static std::string Format(int value);
    // Counts from `from` to `to` over CountSeconds (InOutCubic, game time), handing each whole number on
    // the way to onStep. The tween dies with `owner`.
    static engine::Tween Count(int from, int to, std::function<void(int)> onStep,
                               const engine::Trackable& owner);
};
