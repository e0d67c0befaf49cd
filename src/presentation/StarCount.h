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
    // Stops `running` and starts a count over CountSeconds (InOutCubic, game time) from `shown`, the number
    // on screen, to `to`: each whole number on the way goes into `counted` and then to `show`. The count
    // is kept in `running` and dies with `owner`, which must own `counted`.
    static void Restart(engine::Tween& running, int& counted, int shown, int to,
                        std::function<void(int)> show, const engine::Trackable& owner);
};
