#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"

// The attribution wrapper's analytics road: its events go to the backend analytics. The operations
// are class-level; the component itself carries nothing.
class AnalyticsAdjust : public engine::Component {
public:
    // Text parameters of an event, in insertion order.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    // Sends the backend event: with `extra`, name and parameters fully normalised; without, only each
    // "-" of the name becomes "_".
    static void LogEvent(const std::string& eventID, const std::optional<Parameters>& extra = std::nullopt);
    // Start-up calls it; there is nothing to set up.
    static void Init() {}
    // Purchases are not reported on this road.
    // Kept: an operation callers may use, though nothing calls it yet.
    static void LogPurchase(const std::string& /*eventID*/, double /*amount*/, const std::string& /*code*/) {}
};
