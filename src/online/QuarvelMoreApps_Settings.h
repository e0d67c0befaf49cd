#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Json.h"

// The more-apps panel's settings, the resource "QuarvelMoreAppsSettings": where the panel draws and where
// its input blockers sit, and which app of the manifest is this one (never shown).
struct QuarvelMoreApps_Settings {
    // Sorting order of the panel's canvas.
    std::int32_t CanvasSortingOrder = 0;
    // World z of the panel's two input blockers.
    float ColliderDepth = 0;
    // Name of the layer the input blockers sit on.
    std::string ColliderLayer = "Default";
    // This app's "name" in the app manifest.
    std::string CurrentGameName;

    // The settings of a JSON object; a missing member or one of the wrong kind keeps its default.
    static QuarvelMoreApps_Settings FromJson(const engine::JsonValue& data);
};
