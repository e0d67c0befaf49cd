#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "support/ScreenPixels.h"

namespace tz {

// One code point below U+10000 as UTF-8 (the glyph tests set one glyph per text).
inline std::string GlyphUtf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

// The code points as " U+XXXX" each, for a failure message.
inline std::string GlyphCodes(const std::vector<char32_t>& glyphs)
{
    std::string out;
    for (char32_t c : glyphs) {
        char buffer[12];
        std::snprintf(buffer, sizeof buffer, " U+%04X", static_cast<unsigned>(c));
        out += buffer;
    }
    return out;
}

// True when a pixel of the square cell at (x0, y0), `margin` pixels in from its edges, has a red above
// `least` (white ink over a darker background).
inline bool CellHasInk(const std::vector<std::uint8_t>& pixels, int width, int x0, int y0, int cell,
                       int margin, unsigned least)
{
    for (int y = y0 + margin; y < y0 + cell - margin; ++y) {
        for (int x = x0 + margin; x < x0 + cell - margin; ++x) {
            if ((ScreenPixels::At(pixels, width, x, y) >> 24) > least) {
                return true;
            }
        }
    }
    return false;
}

} // namespace tz
