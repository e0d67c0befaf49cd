#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderService.h"

namespace tz {

// Reading back drawn pixels as 0xRRGGBBAA, shared by the drawing tests so they all index the target the
// same way.
class ScreenPixels {
public:
    // The pixel at (x, y) of RGBA8 rows `width` wide, the first row at the top.
    static std::uint32_t At(const std::vector<std::uint8_t>& pixels, int width, int x, int y)
    {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) |
               (std::uint32_t{pixels[i + 2]} << 8) | pixels[i + 3];
    }

    // Draws a frame and gives the pixel at a screen point with the origin bottom-left, as the engine
    // speaks of screens.
    static std::uint32_t FromBottomLeft(engine::RenderService& service, int x, int y)
    {
        service.RenderFrame();
        const auto pixels = service.device().ReadPixels();
        return At(pixels, service.ScreenWidth(), x, service.ScreenHeight() - 1 - y);
    }
};

} // namespace tz
