#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// Decoded picture: rows top to bottom, 4 bytes per pixel in R, G, B, A order.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Decodes PNG and JPEG pictures and encodes PNG, for resource bytes, downloads and screenshots.
class ImageCodec {
public:
    // Decodes PNG or JPEG bytes into `image`. Any other format, and a picture of more than MaxPixels
    // pixels (told by its header, before anything is decoded), is refused. On failure `image` is left
    // exactly as it was and false is returned (the cause is logged).
    static bool Decode(std::span<const std::uint8_t> bytes, Image& image);
    // The largest picture decoded: 4096 x 4096 pixels (64 MB of RGBA).
    static constexpr long long MaxPixels = 4096LL * 4096LL;
    // The picture as PNG bytes; none (logged) when it cannot be encoded.
    static std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image);
};

} // namespace platform
