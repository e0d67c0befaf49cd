/*
 * Turns a UTF-8 string into a flat list of characters, each stamped with the style in force where
 * it stands. Parse decodes the text to code points, then walks it once: an accepted tag changes
 * the running state (a colour stack, a size stack, bold and italic depths) and gives no output,
 * while anything else is emitted with the current state. ParseColor serves the colour tags and
 * also works alone. All state is local to a call, so tags left open end with their text.
 */
#include "engine/ui/RichText.h"

#include <cstdlib>
#include <string>

#include "engine/toolkit/BitmapFont.h"

namespace engine {

namespace {

struct NamedColor {
    const char* name;
    Color color;
};

constexpr NamedColor Names[] = {
    {"black", Color(0, 0, 0)},         {"white", Color(1, 1, 1)},
    {"red", Color(1, 0, 0)},           {"green", Color(0, 0.5f, 0)},
    {"lime", Color(0, 1, 0)},          {"blue", Color(0, 0, 1)},
    {"yellow", Color(1, 1, 0)},        {"cyan", Color(0, 1, 1)},
    {"magenta", Color(1, 0, 1)},       {"grey", Color(0.5f, 0.5f, 0.5f)},
    {"gray", Color(0.5f, 0.5f, 0.5f)}, {"orange", Color(1, 0.647f, 0)},
    {"purple", Color(0.5f, 0, 0.5f)},  {"brown", Color(0.647f, 0.165f, 0.165f)},
};

int HexDigit(char32_t c)
{
    if (c >= '0' && c <= '9') {
        return static_cast<int>(c - '0');
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<int>(c - 'a' + 10);
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<int>(c - 'A' + 10);
    }
    return -1;
}

std::u32string_view Unquote(std::u32string_view v)
{
    // The length check keeps a lone quote mark from counting as both ends, which would make size()
    // - 2 wrap around.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// A size value: "N%" gives a share, "N" an absolute size. False when it is not a plain number.
bool ParseSize(std::u32string_view v, float& scale, float& absolute)
{
    v = Unquote(v);
    bool percent = false;
    if (!v.empty() && v.back() == '%') {
        percent = true;
        v.remove_suffix(1);
    }
    // A bare "%" is empty by now, so it is refused here as well.
    if (v.empty() || v.size() > 12) {
        return false;
    }
    std::string ascii;
    bool dot = false;
    // Only digits and one dot pass, so signs, exponents and letters are refused and the narrowing
    // to char loses nothing.
    for (char32_t c : v) {
        if (c == '.' && !dot) {
            dot = true;
        } else if (c < '0' || c > '9') {
            return false;
        }
        ascii.push_back(static_cast<char>(c));
    }
    const float value = std::strtof(ascii.c_str(), nullptr);
    // "150%" gives scale 1.5 and clears the absolute size, which would otherwise win over the
    // share. "24" sets only the absolute size and leaves scale as the caller had it.
    if (percent) {
        scale = value / 100.0f;
        absolute = 0;
    } else {
        absolute = value;
    }
    return true;
}

bool StartsWith(std::u32string_view s, std::u32string_view prefix)
{
    return s.size() >= prefix.size() && s.substr(0, prefix.size()) == prefix;
}

struct SizeState {
    float scale;
    float absolute;
};

} // namespace

bool RichText::ParseColor(std::u32string_view value, Color& out)
{
    value = Unquote(value);
    if (value.empty()) {
        return false;
    }
    if (value.front() == '#') {
        const std::u32string_view hex = value.substr(1);
        int digits[8];
        // Stops at eight digits to stay inside the array; a longer value then falls to the default
        // case below.
        for (std::size_t i = 0; i < hex.size() && i < 8; ++i) {
            digits[i] = HexDigit(hex[i]);
            if (digits[i] < 0) {
                return false;
            }
        }
        auto pair = [&](int i) { return static_cast<uint8_t>(digits[i] * 16 + digits[i + 1]); };
        // One digit stands for itself doubled: 'a' is 10, and 10 * 17 = 170, the same as "aa".
        auto single = [&](int i) { return static_cast<uint8_t>(digits[i] * 17); };
        switch (hex.size()) {
        case 3:
            out = Color::FromBytes(single(0), single(1), single(2));
            return true;
        case 4:
            out = Color::FromBytes(single(0), single(1), single(2), single(3));
            return true;
        case 6:
            out = Color::FromBytes(pair(0), pair(2), pair(4));
            return true;
        case 8:
            out = Color::FromBytes(pair(0), pair(2), pair(4), pair(6));
            return true;
        default:
            return false;
        }
    }
    // Names match exactly and in lower case only, so "Red" is refused. A failed parse leaves out
    // untouched.
    for (const NamedColor& named : Names) {
        std::u32string wide(named.name, named.name + std::char_traits<char>::length(named.name));
        if (value == std::u32string_view(wide)) {
            out = named.color;
            return true;
        }
    }
    return false;
}

std::vector<RichChar> RichText::Parse(std::string_view utf8, bool markup)
{
    const std::u32string text = BitmapFont::DecodeUtf8(utf8);
    std::vector<RichChar> out;
    out.reserve(text.size());
    std::vector<Color> colors;
    std::vector<SizeState> sizes;
    // Depths rather than flags: in <b><b>x</b>y</b> the y is still bold.
    int bold = 0;
    int italic = 0;
    auto style = [&](char32_t code) {
        RichChar c;
        c.code = code;
        if (!colors.empty()) {
            c.hasColor = true;
            c.color = colors.back();
        }
        if (!sizes.empty()) {
            c.sizeScale = sizes.back().scale;
            c.absoluteSize = sizes.back().absolute;
        }
        c.bold = bold > 0;
        c.italic = italic > 0;
        return c;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (markup && text[i] == '<') {
            // Looking for either bracket makes a stray '<' harmless to later tags: in "1 < 2 <b>x"
            // the search from the first one meets another '<', so it is shown as text and <b> is
            // still read.
            const std::size_t close = text.find_first_of(U"<>", i + 1);
            if (close != std::u32string::npos && text[close] == '>') {
                const std::u32string_view tag = std::u32string_view(text).substr(i + 1, close - i - 1);
                bool taken = true;
                if (tag == U"b") {
                    ++bold;
                } else if (tag == U"/b" && bold > 0) {
                    --bold;
                } else if (tag == U"i") {
                    ++italic;
                } else if (tag == U"/i" && italic > 0) {
                    --italic;
                } else if (tag == U"/color" && !colors.empty()) {
                    colors.pop_back();
                } else if (tag == U"/size" && !sizes.empty()) {
                    sizes.pop_back();
                } else if (StartsWith(tag, U"color=")) {
                    Color c;
                    taken = ParseColor(tag.substr(6), c);
                    if (taken) {
                        colors.push_back(c);
                    }
                } else if (StartsWith(tag, U"size=")) {
                    // Starts from the enclosing size so that an absolute value keeps the outer
                    // share. A percentage replaces that share and does not multiply it: 50% inside
                    // 50% is still 0.5.
                    SizeState s{1.0f, 0.0f};
                    if (!sizes.empty()) {
                        s = sizes.back();
                    }
                    taken = ParseSize(tag.substr(5), s.scale, s.absolute);
                    if (taken) {
                        sizes.push_back(s);
                    }
                } else {
                    taken = false;
                }
                // Jumps to the '>' and lets the loop step past it. When the tag is not taken, only
                // its '<' is emitted here and the rest follows as ordinary characters.
                if (taken) {
                    i = close;
                    continue;
                }
            }
        }
        out.push_back(style(text[i]));
    }
    return out;
}

} // namespace engine
