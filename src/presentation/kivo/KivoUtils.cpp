/*
 * Stateless conversions between colours and hexadecimal text, tint colours and frame image names.
 */
#include "presentation/kivo/KivoUtils.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "engine/base/Numbers.h"

std::optional<engine::Color> KivoUtils::HexToColor(std::string_view hex)
{
    // The length check also keeps the indices below, 0 to 5, inside the text.
    if (hex.size() != 6) {
        return std::nullopt;
    }
    std::array<float, 3> channels{};
    for (std::size_t i = 0; i < 3; ++i) {
        const int high = engine::HexDigitValue(hex[i * 2]);
        const int low = engine::HexDigitValue(hex[i * 2 + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // The digits "80" give 8 * 16 + 0 = 128, so a channel of about 0.502.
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
        // High half first: a byte of 128 is written as "8" and then "0".
        out.push_back(Digits[byte >> 4]);
        out.push_back(Digits[byte & 0x0f]);
    }
    return out;
}

engine::Color KivoUtils::TintColor(engine::Color tintColor, float tintPercent, float alpha)
{
    const float t = engine::Clamp01(tintPercent);
    // At 0 the result is white, at 1 the tint itself. A tint channel of 0.2 at half strength gives
    // 1 + (0.2 - 1) * 0.5 = 0.6.
    return engine::Color(1.0f + (tintColor.r - 1.0f) * t, 1.0f + (tintColor.g - 1.0f) * t,
                         1.0f + (tintColor.b - 1.0f) * t, alpha);
}

std::string KivoUtils::FrameImageName(const std::string& item, int frameIndex)
{
    char digits[16];
    // Four digits are a minimum: frame 12 gives "0013", frame 9999 gives "10000".
    std::snprintf(digits, sizeof digits, "%04d", frameIndex + 1);
    return item + "-" + digits;
}
