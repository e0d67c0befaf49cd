#pragma once

#include <cstdint>

namespace engine {

// One vertex as the backend draws it: position in target pixels (origin top-left, y down, as SDL has it),
// texture coordinates 0..1 and an 8-bit RGBA colour multiplied with the texture.
struct RenderVertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
};

// A rectangle of target pixels, origin top-left.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace engine
