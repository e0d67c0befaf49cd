#pragma once

#include <string>

#include "engine/base/Math.h"

// One card of the more-apps panel: the app it shows, its store addresses, its place on the strip and the
// panel's colours while it is the current card.
struct QuarvelCardData {
    std::string appName;
    std::string iosLink;
    // Opened by a tap on the current card.
    std::string androidLink;
    // The card's place on the strip (y 0).
    engine::Vec2 homePos;
    engine::Color bgColor;
    engine::Color fgColor;
    engine::Color fadeColor;
};
