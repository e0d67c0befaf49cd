// Large pictures shown at their own size on a software target: every pixel of the picture lands where it
// belongs, whatever order the quad's corners come in (the canvas and the draw list give different ones),
// and opaque ones copied without blending give the same pixels as blending them.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

constexpr int ScreenWidth = 1600;
constexpr int ScreenHeight = 900;
// A display-sized video picture on a 2340x1080 screen.
constexpr int PictureWidth = 1440;
constexpr int PictureHeight = 810;
constexpr int Left = 97;
constexpr int Top = 45;

// Each pixel tells where it comes from: x and y in its low bytes, their high bits in blue.
std::shared_ptr<Texture> Picture()
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(PictureWidth) * PictureHeight * 4);
    for (int y = 0; y < PictureHeight; ++y) {
        for (int x = 0; x < PictureWidth; ++x) {
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * PictureWidth + x) * 4;
            p[0] = static_cast<std::uint8_t>(x & 255);
            p[1] = static_cast<std::uint8_t>(y & 255);
            p[2] = static_cast<std::uint8_t>((x >> 8) | ((y >> 8) << 4));
            p[3] = 255;
        }
    }
    return Texture::FromPixels("picture", PictureWidth, PictureHeight, std::move(rgba));
}

RenderVertex At(float x, float y, float u, float v, std::uint8_t alpha)
{
    RenderVertex out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    out.a = alpha;
    return out;
}

TEST(PictureCopyTest, ALargePictureAtItsOwnSizeComesOutWhole)
{
    const float x0 = Left;
    const float y0 = Top;
    const float x1 = Left + PictureWidth;
    const float y1 = Top + PictureHeight;
    struct Case {
        std::string what;
        std::vector<int> corners; // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
        std::vector<int> indices;
        std::uint8_t alpha;
        // The picture says it is opaque (as a video picture does), so it may be copied without blending.
        bool opaque;
    };
    const Case cases[] = {
        {"canvas order: bottom-left first, triangles (0 1 2) (2 3 0)",
         {3, 0, 1, 2},
         {0, 1, 2, 2, 3, 0},
         255,
         false},
        {"draw list order: top-left first, clockwise", {0, 1, 2, 3}, {0, 1, 2, 0, 2, 3}, 255, false},
        {"counter-clockwise, other diagonal", {0, 3, 2, 1}, {0, 1, 3, 1, 2, 3}, 255, false},
        {"faded in", {3, 0, 1, 2}, {0, 1, 2, 2, 3, 0}, 128, false},
        {"opaque, canvas order", {3, 0, 1, 2}, {0, 1, 2, 2, 3, 0}, 255, true},
        {"opaque, other diagonal", {0, 3, 2, 1}, {0, 1, 3, 1, 2, 3}, 255, true},
        // Fading still blends, opaque picture or not.
        {"opaque, faded in", {3, 0, 1, 2}, {0, 1, 2, 2, 3, 0}, 128, true},
    };
    const RenderVertex rectangle[4] = {At(x0, y0, 0, 0, 255), At(x1, y0, 1, 0, 255), At(x1, y1, 1, 1, 255),
                                       At(x0, y1, 0, 1, 255)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Texture> picture = Picture();
        picture->opaque = c.opaque;
        std::unique_ptr<Window> window = Window::OpenHeadless(ScreenWidth, ScreenHeight);
        ASSERT_NE(window, nullptr);
        RenderDevice& device = window->device();
        device.Clear(0, 0, 0, 255);
        std::vector<RenderVertex> vertices;
        for (int corner : c.corners) {
            vertices.push_back(rectangle[corner]);
            vertices.back().a = c.alpha;
        }
        device.DrawTriangles(picture.get(), vertices, c.indices);
        const std::vector<std::uint8_t> screen = device.ReadPixels();
        ASSERT_EQ(screen.size(), static_cast<std::size_t>(ScreenWidth) * ScreenHeight * 4);
        int wrong = 0;
        std::string first;
        for (int y = -1; y <= PictureHeight; ++y) {
            for (int x = -1; x <= PictureWidth; ++x) {
                const std::uint8_t* p =
                    screen.data() + (static_cast<std::size_t>(Top + y) * ScreenWidth + Left + x) * 4;
                const bool inside = x >= 0 && y >= 0 && x < PictureWidth && y < PictureHeight;
                // On black, a half-faded pixel is the picture's value halved (within rounding).
                const auto expect = [&c](int value) {
                    return c.alpha == 255 ? value : value * c.alpha / 255;
                };
                const int want[3] = {inside ? expect(x & 255) : 0, inside ? expect(y & 255) : 0,
                                     inside ? expect((x >> 8) | ((y >> 8) << 4)) : 0};
                bool same = true;
                for (int k = 0; k < 3; ++k) {
                    same = same && std::abs(p[k] - want[k]) <= (c.alpha == 255 ? 0 : 1);
                }
                if (!same) {
                    if (wrong == 0) {
                        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << first;
    }
}

} // namespace
