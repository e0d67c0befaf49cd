#pragma once

#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

// One character of a text with the style its markup gave it.
struct RichChar {
    char32_t code = 0;
    // Colour from a colour tag, when hasColor.
    Color color;
    bool hasColor = false;
    // Size from a size tag: a share of the text's size, or an absolute size when absoluteSize > 0.
    float sizeScale = 1.0f;
    float absoluteSize = 0.0f;
    bool bold = false;
    bool italic = false;
};

// Reads the markup of canvas texts: <color=#rrggbb>, <color=#rrggbbaa> or a colour name, <size=N%> or
// <size=N>, <b> and <i>, each closed by its end tag, nested freely. A tag that is malformed, unknown, or
// closes nothing is shown as it stands. Without markup (text from outside the game) every character is
// shown literally.
class RichText {
public:
    static std::vector<RichChar> Parse(std::string_view utf8, bool markup);
    // Parses a colour tag value ("#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a name); false when invalid.
    static bool ParseColor(std::u32string_view value, Color& out);
};

} // namespace engine
