/*
 * Tests the sorted list of draws and the device that renders it, mostly by drawing into a headless
 * window and reading pixels back. A list is filled, sorted where order matters and submitted to a
 * device, whose pixels or counters are then compared. The order tests show that the key decides
 * what covers what, with submission order settling ties. Later tests cover batching, bad indices,
 * tinting, the life of a texture's device copy, PNG output and refused pixel data.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "../CaseNames.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "support/ScreenPixels.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

// Colours are packed with red in the highest byte and alpha in the lowest, the same layout PixelAt
// is compared with.
constexpr std::uint32_t Red = 0xff0000ff;
constexpr std::uint32_t Green = 0x00ff00ff;
constexpr std::uint32_t Blue = 0x0000ffff;

// Queues an untextured square with its corners in order around the edge. The narrowing casts keep
// the low eight bits, so shifting picks out one channel: for Green, `rgba >> 16` is 0x00ff and g
// becomes 255.
void AddSquare(DrawList& list, DrawKey key, std::uint32_t rgba, float x, float y, float size)
{
    RenderVertex corners[4];
    const float xs[4] = {x, x + size, x + size, x};
    const float ys[4] = {y, y, y + size, y + size};
    for (int i = 0; i < 4; ++i) {
        corners[i].x = xs[i];
        corners[i].y = ys[i];
        corners[i].r = static_cast<std::uint8_t>(rgba >> 24);
        corners[i].g = static_cast<std::uint8_t>(rgba >> 16);
        corners[i].b = static_cast<std::uint8_t>(rgba >> 8);
        corners[i].a = static_cast<std::uint8_t>(rgba);
    }
    list.AddQuad(key, nullptr, corners);
}

std::uint32_t PixelAt(const std::vector<std::uint8_t>& pixels, int width, int x, int y)
{
    return tz::ScreenPixels::At(pixels, width, x, y);
}

// Two keys and whether the second square should cover the first. The first is drawn red and the
// second green, whichever is submitted first.
struct OrderCase {
    const char* what;
    DrawKey first;
    DrawKey second;
    bool secondOnTop;
};

class DrawOrderTest : public testing::TestWithParam<OrderCase> {};

} // namespace

// Two overlapping squares submitted in both orders: the key alone decides which one covers the other.
TEST_P(DrawOrderTest, KeyDecidesWhichSquareCovers)
{
    const OrderCase& c = GetParam();
    auto window = Window::OpenHeadless(64, 64);
    ASSERT_NE(window, nullptr);
    // Running both submission orders separates the effect of the key from that of the sequence of
    // calls. A fresh list per pass keeps the squares of the first from leaking into the second.
    for (bool reversed : {false, true}) {
        DrawList list;
        if (!reversed) {
            AddSquare(list, c.first, Red, 8, 8, 32);
            AddSquare(list, c.second, Green, 24, 24, 32);
        } else {
            AddSquare(list, c.second, Green, 24, 24, 32);
            AddSquare(list, c.first, Red, 8, 8, 32);
        }
        list.Sort();
        window->device().Clear(0, 0, 255, 255);
        list.Submit(window->device());
        const auto pixels = window->device().ReadPixels();
        ASSERT_EQ(pixels.size(), 64u * 64u * 4u);
        // The squares span 8 to 40 and 24 to 56 on both axes, so (30, 30) is in the overlap. The
        // probes below hit the first square alone, the second alone and the bare background.
        EXPECT_EQ(PixelAt(pixels, 64, 30, 30), c.secondOnTop ? Green : Red)
            << c.what << (reversed ? " (reversed)" : "");
        EXPECT_EQ(PixelAt(pixels, 64, 12, 12), Red) << c.what;
        EXPECT_EQ(PixelAt(pixels, 64, 50, 50), Green) << c.what;
        EXPECT_EQ(PixelAt(pixels, 64, 2, 60), Blue) << c.what;
        window->device().Present();
    }
}

// Each case sets the deciding field against the lower-ranked ones. In the first, {1, 0, 10} must
// cover {0, 5, -10} on its layer, although both order and z favour the other key.
INSTANTIATE_TEST_SUITE_P(
    Keys, DrawOrderTest,
    testing::Values(OrderCase{"later sorting layer wins over order and z", {0, 5, -10}, {1, 0, 10}, true},
                    OrderCase{"earlier sorting layer loses", {2, 0, 0}, {1, 9, -9}, false},
                    OrderCase{"higher order in layer wins over z", {0, 0, -10}, {0, 1, 10}, true},
                    OrderCase{"lower z is nearer", {0, 0, 1}, {0, 0, -1}, true},
                    OrderCase{"greater z is farther", {0, 0, -2}, {0, 0, 3}, false}),
    engine_test::CaseNamed{});

// The sort must be stable: with equal keys the green square, added last, has to stay last and
// cover the red one.
TEST(DrawListTest, EqualKeysKeepSubmissionOrder)
{
    DrawList list;
    auto window = Window::OpenHeadless(64, 64);
    ASSERT_NE(window, nullptr);
    AddSquare(list, {}, Red, 8, 8, 32);
    AddSquare(list, {}, Green, 24, 24, 32);
    list.Sort();
    list.Submit(window->device());
    EXPECT_EQ(PixelAt(window->device().ReadPixels(), 64, 30, 30), Green);
}

TEST(DrawListTest, SameTextureDrawsMergeIntoOneCall)
{
    auto texture = Texture::FromPixels("white", 1, 1, {255, 255, 255, 255});
    auto other = Texture::FromPixels("white2", 1, 1, {255, 255, 255, 255});
    DrawList list;
    RenderVertex quad[4];
    for (int i = 0; i < 10; ++i) {
        // Ten different z values, so merging depends on the draws being neighbours after sorting
        // with the same texture, not on equal keys.
        list.AddQuad({0, 0, static_cast<float>(i)}, texture.get(), quad);
    }
    // Order 1 puts this quad after the other ten, so it breaks the batch only once. Two calls
    // result, and 11 quads make 22 triangles.
    list.AddQuad({0, 1, 0}, other.get(), quad);
    list.Sort();
    auto renderer = RenderDevice::CreateNull(32, 32);
    list.Submit(*renderer);
    EXPECT_EQ(renderer->drawCalls, 2);
    EXPECT_EQ(renderer->trianglesDrawn, 22);
}

TEST(DrawListTest, OutOfRangeIndicesAreClampedInsteadOfReadPastTheEnd)
{
    DrawList list;
    RenderVertex tri[3];
    // Index 7 lies beyond the three vertices. The triangle is still drawn, as the single draw call
    // shows, with its index brought into range.
    const int indices[3] = {0, 1, 7};
    list.Add({}, nullptr, tri, indices);
    auto window = Window::OpenHeadless(16, 16);
    ASSERT_NE(window, nullptr);
    list.Submit(window->device());
    EXPECT_EQ(window->device().drawCalls, 1);
}

TEST(RendererTest, TexturedQuadShowsTexturePixelsTintedByVertexColour)
{
    auto window = Window::OpenHeadless(32, 32);
    ASSERT_NE(window, nullptr);
    // Left half white, right half red.
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < 2; ++y) {
        pixels.insert(pixels.end(), {255, 255, 255, 255, 255, 0, 0, 255});
    }
    auto texture = Texture::FromPixels("halves", 2, 2, pixels);
    // Without smoothing a screen pixel takes the colour of one texel, so white and red do not
    // blend and exact comparison is possible.
    texture->smooth = false;
    RenderVertex quad[4];
    const float xy[4][2] = {{0, 0}, {32, 0}, {32, 32}, {0, 32}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        // Yellow vertices multiply the texture channel by channel: white becomes ffff00, while red
        // has no green or blue to lose and stays ff0000.
        quad[i] = {xy[i][0], xy[i][1], uv[i][0], uv[i][1], 255, 255, 0, 255};
    }
    DrawList list;
    list.AddQuad({}, texture.get(), quad);
    window->device().Clear(0, 0, 0, 255);
    list.Submit(window->device());
    const auto out = window->device().ReadPixels();
    EXPECT_EQ(PixelAt(out, 32, 4, 16), 0xffff00ffu);  // white tinted yellow
    EXPECT_EQ(PixelAt(out, 32, 28, 16), 0xff0000ffu); // red stays red under yellow
    EXPECT_EQ(window->device().DeviceTextureCount(), 1u);
}

TEST(RendererTest, DeviceCopyGoesWithTheTextureAndFollowsPixelChanges)
{
    auto window = Window::OpenHeadless(8, 8);
    ASSERT_NE(window, nullptr);
    RenderDevice& renderer = window->device();
    auto texture = Texture::FromPixels("t", 1, 1, {255, 0, 0, 255});
    RenderVertex quad[4];
    const float xy[4][2] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    for (int i = 0; i < 4; ++i) {
        quad[i].x = xy[i][0];
        quad[i].y = xy[i][1];
        quad[i].u = xy[i][0] / 8;
        quad[i].v = xy[i][1] / 8;
    }
    // Builds a new list on each call but uses the same texture object, so a changed colour can
    // only come from the device copy being refreshed.
    auto draw = [&] {
        DrawList list;
        list.AddQuad({}, texture.get(), quad);
        list.Submit(renderer);
        return PixelAt(renderer.ReadPixels(), 8, 4, 4);
    };
    EXPECT_EQ(draw(), 0xff0000ffu);
    ASSERT_TRUE(texture->SetPixels(1, 1, {0, 0, 255, 255}));
    EXPECT_EQ(draw(), 0x0000ffffu);
    renderer.Present();
    // Still one after the pixel change: the copy was updated or replaced, not added to.
    EXPECT_EQ(renderer.DeviceTextureCount(), 1u);
    // Drops the test's reference to the texture. The device's count is read after the next
    // Present, by which time the copy must be gone.
    texture.reset();
    renderer.Present();
    EXPECT_EQ(renderer.DeviceTextureCount(), 0u);
}

TEST(RendererTest, SavesPngAndNullRendererOnlyCounts)
{
    auto window = Window::OpenHeadless(16, 8);
    ASSERT_NE(window, nullptr);
    window->device().Clear(10, 20, 30, 255);
    const auto dir = std::filesystem::path(testing::TempDir()) / "render_png";
    // Succeeds quietly if the directory is left from an earlier run.
    std::filesystem::create_directories(dir);
    const auto file = dir / "frame.png";
    EXPECT_TRUE(window->device().SavePng(file.string()));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    // The PNG decodes back to the cleared colour.
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(file));
    FILE* in = std::fopen(file.string().c_str(), "rb");
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), in), bytes.size());
    std::fclose(in);
    auto decoded = Texture::FromImageBytes("shot", bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 16);
    // The cleared colour 10, 20, 30, 255 in hexadecimal is 0a, 14, 1e, ff. PNG is lossless, so the
    // match is exact.
    EXPECT_EQ(decoded->PixelAt(3, 3), 0x0a141effu);
    EXPECT_EQ(Texture::FromImageBytes("junk", {1, 2, 3}), nullptr);

    // A null window still reports the size it was given, but has no pixels: reading gives an empty
    // vector and saving reports failure.
    auto nothing = Window::OpenNull(320, 200);
    EXPECT_FALSE(nothing->device().IsDrawing());
    EXPECT_EQ(nothing->Width(), 320);
    EXPECT_TRUE(nothing->device().ReadPixels().empty());
    EXPECT_FALSE(nothing->device().SavePng((dir / "none.png").string()));
}

TEST(TextureTest, WrongPixelCountIsRefusedAndKeepsOldPixels)
{
    // A 2 by 2 texture needs 16 bytes and gets three. The result is not null but a single magenta
    // pixel, so callers still have something to draw.
    auto texture = Texture::FromPixels("bad", 2, 2, {1, 2, 3});
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->PixelAt(0, 0), 0xff00ffffu);
    // A refused change must leave both size and pixels alone, hence the width check that follows.
    EXPECT_FALSE(texture->SetPixels(4, 4, {}));
    EXPECT_EQ(texture->width(), 1);
    // Reading outside the texture gives 0, transparent black.
    EXPECT_EQ(texture->PixelAt(5, 5), 0u);
}
