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
    // Decodes the bytes into `image`. On failure `image` is left exactly as it was and false is
    // returned (the cause is logged).
    static bool Decode(std::span<const std::uint8_t> bytes, Image& image);
    // The picture as PNG bytes; none (logged) when it cannot be encoded.
    static std::optional<std::vector<std::uint8_t>> EncodePng(const Image& image);
};

} // namespace platform
