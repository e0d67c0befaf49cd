// Large pictures shown at their own size on a software target: every pixel of the picture lands where it
// belongs, whatever order the quad's corners come in (the canvas and the draw list give different ones),
// and opaque ones copied without blending give the same pixels as blending them. Small pictures stretched
// over a whole wide screen (a video decoded small) come out whole too.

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

// A small video picture of 8x8-texel blocks, each of its own colour: stretched, the middle of a block's
// area shows the block's colour whatever the filtering.
constexpr int BlockSide = 8;

std::shared_ptr<Texture> BlockPicture(int width, int height)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = rgba.data() + (static_cast<std::size_t>(y) * width + x) * 4;
            p[0] = static_cast<std::uint8_t>(40 + 20 * (x / BlockSide));
            p[1] = static_cast<std::uint8_t>(40 + 20 * (y / BlockSide));
            p[2] = static_cast<std::uint8_t>(((x / BlockSide) + (y / BlockSide)) % 2 == 0 ? 90 : 200);
            p[3] = 255;
        }
    }
    return Texture::FromPixels("video", width, height, std::move(rgba));
}

TEST(PictureCopyTest, ASmallPictureStretchedOverAWideScreenComesOutWhole)
{
    constexpr int Wide = 2340;
    constexpr int High = 1080;
    struct Case {
        std::string what;
        int width;
        int height;
        std::vector<int> corners; // 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left
        std::vector<int> indices;
        bool smooth;
        bool opaque;
    };
    const Case cases[] = {
        {"canvas order, smooth", 160, 72, {3, 0, 1, 2}, {0, 1, 2, 2, 3, 0}, true, true},
        {"canvas order, larger picture", 480, 216, {3, 0, 1, 2}, {0, 1, 2, 2, 3, 0}, true, true},
        {"canvas order, nearest", 480, 216, {3, 0, 1, 2}, {0, 1, 2, 2, 3, 0}, false, true},
        {"draw list order", 480, 216, {0, 1, 2, 3}, {0, 1, 2, 0, 2, 3}, true, true},
        {"other diagonal, not said to be opaque", 480, 216, {0, 3, 2, 1}, {0, 1, 3, 1, 2, 3}, true, false},
    };
    const RenderVertex rectangle[4] = {At(0, 0, 0, 0, 255), At(Wide, 0, 1, 0, 255), At(Wide, High, 1, 1, 255),
                                       At(0, High, 0, 1, 255)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<Texture> picture = BlockPicture(c.width, c.height);
        picture->smooth = c.smooth;
        picture->opaque = c.opaque;
        std::unique_ptr<Window> window = Window::OpenHeadless(Wide, High);
        ASSERT_NE(window, nullptr);
        RenderDevice& device = window->device();
        device.Clear(0, 0, 0, 255);
        std::vector<RenderVertex> vertices;
        for (int corner : c.corners) {
            vertices.push_back(rectangle[corner]);
        }
        device.DrawTriangles(picture.get(), vertices, c.indices);
        const std::vector<std::uint8_t> screen = device.ReadPixels();
        ASSERT_EQ(screen.size(), static_cast<std::size_t>(Wide) * High * 4);
        const std::vector<std::uint8_t>& texels = picture->pixels();
        int wrong = 0;
        std::string first;
        for (int by = 0; by < c.height / BlockSide; ++by) {
            for (int bx = 0; bx < c.width / BlockSide; ++bx) {
                const int tx = bx * BlockSide + BlockSide / 2;
                const int ty = by * BlockSide + BlockSide / 2;
                const int sx = tx * Wide / c.width;
                const int sy = ty * High / c.height;
                const std::uint8_t* p = screen.data() + (static_cast<std::size_t>(sy) * Wide + sx) * 4;
                const std::uint8_t* t = texels.data() + (static_cast<std::size_t>(ty) * c.width + tx) * 4;
                if (p[0] != t[0] || p[1] != t[1] || p[2] != t[2]) {
                    if (wrong == 0) {
                        first = " first block (" + std::to_string(bx) + ", " + std::to_string(by) + ")";
                    }
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << first;
    }
}

} // namespace
