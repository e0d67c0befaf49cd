#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Math.h"

// What the aspect components (AspectBars, AspectBumper) share: following the device's screen size and
// checking a target ratio. Kept in one place so both refit on the same changes and refuse the same bad
// settings with the same warnings.
class AspectFit {
public:
    // Whether a refit is due: autoRefit is on and the device's screen is no longer width x height.
    static bool ScreenChanged(bool autoRefit, int width, int height);
    // Stores the device's screen size in width and height and gives its aspect (width over height). When
    // the height is not positive: none, with a warning from `owner` that `fitter` will not update.
    static std::optional<float> ReadScreen(int& width, int& height, std::string_view owner,
                                           std::string_view fitter);
    // x over y of a ratio. When either is not positive: none, with a warning that the ratio named `which`
    // is wrong and `fitter` will not update.
    static std::optional<float> CheckedRatio(engine::Vec2 ratio, std::string_view which,
                                             std::string_view fitter);
};
