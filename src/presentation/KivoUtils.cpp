/*
 * Converts colours to and from six-digit hexadecimal text.
 */
#include "presentation/KivoUtils.h"

#include <array>
#include <cstdint>

namespace {

// Gives 0 to 15, or -1 for any other character, which lets HexToColor reject the whole text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

std::optional<engine::Color> KivoUtils::HexToColor(std::string_view hex)
{
    if (hex.size() != 6) {
        return std::nullopt;
    }
    std::array<float, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = HexDigit(hex[i * 2]);
        const int low = HexDigit(hex[i * 2 + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Two digits make one byte, scaled to 0..1: "80" is 8 * 16 + 0 = 128, about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return engine::Color(channels[0], channels[1], channels[2], 1.0f);
}

std::string KivoUtils::ColorToHex(engine::Color color)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    for (float channel : {color.r, color.g, color.b}) {
        const std::uint8_t byte = engine::Color::ToByte(channel);
        // High half first, then low: byte 165 is 10 * 16 + 5 and gives "A5".
        out.push_back(Digits[byte >> 4]);
        out.push_back(Digits[byte & 0x0f]);
    }
    return out;
}
