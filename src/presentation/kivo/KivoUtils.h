#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

// Conversions of the layered-animation data: colours and frame image names.
class KivoUtils {
public:
    // Colour from six hexadecimal digits RRGGBB (no leading mark, either letter case), alpha 1;
    // none when the text is not exactly six hexadecimal digits.
    static std::optional<engine::Color> HexToColor(std::string_view hex);
    // The six upper-case hexadecimal digits of the colour's 8-bit red, green and blue; alpha left out.
    static std::string ColorToHex(engine::Color color);
    // A layer's colour for a tint: white moved `tintPercent` (clamped to 0..1) of the way to `tintColor`,
    // with alpha `alpha`.
    static engine::Color TintColor(engine::Color tintColor, float tintPercent, float alpha);
    // "<item>-0001" for frame 0: the 1-based frame number with at least four digits.
    static std::string FrameImageName(const std::string& item, int frameIndex);
};
