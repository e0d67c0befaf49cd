/*
 * Reads four optional members into a default-built settings object, each checked for kind on its
 * own, so one bad member leaves the others in force.
 */
#include "online/QuarvelMoreApps_Settings.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

QuarvelMoreApps_Settings QuarvelMoreApps_Settings::FromJson(const engine::JsonValue& data)
{
    QuarvelMoreApps_Settings settings;
    if (!data.is_object()) {
        return settings;
    }
    if (auto it = data.find("CanvasSortingOrder"); it != data.end() && it->is_number_integer()) {
        // Read as 64 bits and checked before narrowing: 3000000000 keeps the default 0 instead of
        // wrapping. A value written as 5.0 is no JSON integer and is skipped too.
        long long order = it->get<long long>();
        if (order >= std::numeric_limits<std::int32_t>::min() &&
            order <= std::numeric_limits<std::int32_t>::max()) {
            settings.CanvasSortingOrder = static_cast<std::int32_t>(order);
        }
    }
    if (auto it = data.find("ColliderDepth"); it != data.end() && it->is_number()) {
        double depth = it->get<double>();
        // Whole numbers and fractions both pass; a magnitude of 1.0e6 itself is already refused.
        if (std::isfinite(depth) && std::fabs(depth) < 1.0e6) {
            settings.ColliderDepth = static_cast<float>(depth);
        }
    }
    if (auto it = data.find("ColliderLayer"); it != data.end() && it->is_string()) {
        settings.ColliderLayer = it->get<std::string>();
    }
    if (auto it = data.find("CurrentGameName"); it != data.end() && it->is_string()) {
        settings.CurrentGameName = it->get<std::string>();
    }
    return settings;
}
