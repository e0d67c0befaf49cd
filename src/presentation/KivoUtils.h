#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Math.h"

// Colour conversions of the layered-animation data.
class KivoUtils {
public:
    // Colour from six hexadecimal digits RRGGBB (no leading mark, either letter case), alpha 1;
    // none when the text is not exactly six hexadecimal digits.
    static std::optional<engine::Color> HexToColor(std::string_view hex);
    // The six upper-case hexadecimal digits of the colour's 8-bit red, green and blue; alpha left out.
    static std::string ColorToHex(engine::Color color);
};
