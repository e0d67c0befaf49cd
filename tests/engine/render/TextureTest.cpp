#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderService.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePainter.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "support/ScreenPixels.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

constexpr std::uint32_t Orange = 0xff8000ff;

std::vector<std::uint8_t> Filled(int width, int height, std::uint32_t rgba)
{
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < width * height; ++i) {
        pixels.insert(pixels.end(),
                      {static_cast<std::uint8_t>(rgba >> 24), static_cast<std::uint8_t>(rgba >> 16),
                       static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba)});
    }
    return pixels;
}

// Draws the whole texture stretched over the rectangle from (0, 0) to (width, height).
void DrawWhole(RenderDevice& device, const Texture& texture, float width, float height)
{
    RenderVertex vertices[4];
    const float corners[4][2] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
    const float uvs[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        vertices[i].x = corners[i][0];
        vertices[i].y = corners[i][1];
        vertices[i].u = uvs[i][0];
        vertices[i].v = uvs[i][1];
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    device.DrawTriangles(&texture, vertices, indices);
}

// A 40x40 headless screen drawn by SDL's software renderer.
class TextureUploadTest : public testing::Test {
protected:
    void SetUp() override { service().AttachWindow(Window::OpenHeadless(40, 40)); }

    RenderService& service() { return driver.engine().Service<RenderService>(); }

    // Draws the texture over the whole screen and gives the screen pixel at (x, y), rows from the top.
    std::uint32_t DrawAndRead(const Texture& texture, int x, int y)
    {
        RenderDevice& device = service().device();
        device.Clear(0, 0, 0, 255);
        DrawWhole(device, texture, 40, 40);
        const std::vector<std::uint8_t> pixels = device.ReadPixels();
        const std::size_t i = (static_cast<std::size_t>(y) * device.Width() + x) * 4;
        return (std::uint32_t{pixels[i]} << 24) | (std::uint32_t{pixels[i + 1]} << 16) |
               (std::uint32_t{pixels[i + 2]} << 8) | pixels[i + 3];
    }

    tz::TestDriver driver;
};

} // namespace

TEST_F(TextureUploadTest, APaintedTextureIsPaintedWhenFirstDrawnAndLetsGoOfItsPixelsOnceUploaded)
{
    auto texture = Texture::Painted("painted", 8, 8, [] { return Filled(8, 8, Orange); });
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 8);
    EXPECT_EQ(texture->paintCount(), 0) << "nothing is drawn before a renderer needs it";
    EXPECT_FALSE(texture->HoldsPixels());

    EXPECT_EQ(DrawAndRead(*texture, 20, 20), Orange);
    EXPECT_EQ(texture->paintCount(), 1);
    EXPECT_FALSE(texture->HoldsPixels()) << "the renderer holds the pixels now";

    // Drawing again uses the renderer's copy.
    service().device().Present();
    EXPECT_EQ(DrawAndRead(*texture, 5, 35), Orange);
    EXPECT_EQ(texture->paintCount(), 1);

    // Asking for the pixels paints them again, the same.
    EXPECT_EQ(texture->PixelAt(3, 3), Orange);
    EXPECT_EQ(texture->paintCount(), 2);
    EXPECT_EQ(texture->pixels(), Filled(8, 8, Orange));
}

TEST_F(TextureUploadTest, PlainAndReplacedTexturesKeepTheirPixelsAfterUpload)
{
    auto plain = Texture::FromPixels("plain", 4, 4, Filled(4, 4, Orange));
    EXPECT_EQ(DrawAndRead(*plain, 20, 20), Orange);
    EXPECT_TRUE(plain->HoldsPixels());
    plain->ReleasePixels();
    EXPECT_TRUE(plain->HoldsPixels()) << "a plain texture cannot paint itself again";

    // New pixels make a painted texture a plain one, drawn with the new pixels.
    auto replaced = Texture::Painted("replaced", 4, 4, [] { return Filled(4, 4, Orange); });
    ASSERT_TRUE(replaced->SetPixels(4, 4, Filled(4, 4, 0x00ff00ff)));
    EXPECT_FALSE(replaced->IsPainted());
    EXPECT_EQ(DrawAndRead(*replaced, 20, 20), 0x00ff00ffu);
    EXPECT_TRUE(replaced->HoldsPixels());
    EXPECT_EQ(replaced->paintCount(), 0);
}

TEST_F(TextureUploadTest, APictureThatPaintsIntoPlaceIsPaintedStraightIntoTheSoftwareCopy)
{
    // Paints orange rows where it is told, after checking it was handed cleared rows.
    int cleared = 0;
    const auto orangeInto = [&cleared](std::uint8_t* rgba, int pitch) {
        bool clear = true;
        for (int y = 0; y < 8; ++y) {
            for (int i = 0; i < 8 * 4; ++i) {
                clear = clear && rgba[y * pitch + i] == 0;
            }
            const std::vector<std::uint8_t> row = Filled(8, 1, Orange);
            std::copy(row.begin(), row.end(), rgba + y * pitch);
        }
        cleared += clear ? 1 : 0;
    };
    auto texture = Texture::PaintedInto("into", 8, 8, orangeInto);
    EXPECT_TRUE(texture->IsPainted());
    EXPECT_EQ(DrawAndRead(*texture, 20, 20), Orange);
    EXPECT_EQ(texture->paintCount(), 1);
    EXPECT_EQ(service().device().paintedInPlace, 1) << "painted into the renderer's copy, no CPU copy made";
    EXPECT_FALSE(texture->HoldsPixels());
    // Asked for its pixels, it paints a CPU copy of the same pixels.
    EXPECT_EQ(texture->pixels(), Filled(8, 8, Orange));
    EXPECT_EQ(texture->paintCount(), 2);

    // Into a buffer with rows wider than the picture: each row at its pitch, what lies past it untouched;
    // what was there before is cleared first.
    auto fresh = Texture::PaintedInto("into", 8, 8, orangeInto);
    const int pitch = 8 * 4 + 12;
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(pitch) * 8, 0x5a);
    ASSERT_TRUE(fresh->PaintInto(buffer.data(), pitch));
    for (int y = 0; y < 8; ++y) {
        const std::vector<std::uint8_t> row(buffer.begin() + y * pitch, buffer.begin() + y * pitch + 32);
        EXPECT_EQ(row, Filled(8, 1, Orange)) << "row " << y;
        EXPECT_EQ(buffer[static_cast<std::size_t>(y * pitch + 32)], 0x5a) << "row " << y;
    }
    EXPECT_EQ(cleared, 3);
    EXPECT_FALSE(fresh->HoldsPixels());
    // Only such a picture, and only while it holds no CPU copy, paints into place.
    EXPECT_FALSE(texture->PaintInto(buffer.data(), pitch)) << "it holds its CPU copy";
    EXPECT_FALSE(Texture::FromPixels("plain", 8, 8, Filled(8, 8, Orange))->PaintInto(buffer.data(), pitch));
    EXPECT_FALSE(fresh->PaintInto(buffer.data(), 8 * 4 - 4)) << "rows narrower than the picture";

    // Pixels a painter's thread finished are copied into place, not painted again.
    TexturePainter painter(1);
    auto ahead = Texture::PaintedInto("ahead", 8, 8, orangeInto);
    painter.Queue(ahead);
    painter.WaitIdle();
    EXPECT_EQ(ahead->paintCount(), 1);
    service().device().Present();
    EXPECT_EQ(DrawAndRead(*ahead, 5, 35), Orange);
    EXPECT_EQ(ahead->paintCount(), 1);
    EXPECT_EQ(service().device().paintedInPlace, 1);
    EXPECT_FALSE(ahead->HoldsPixels());
}

TEST_F(TextureUploadTest, CopiesNotDrawnSinceAFrameAreReleasedAndUploadedAgainWhenNextDrawn)
{
    RenderDevice& device = service().device();
    auto painted = Texture::Painted("painted", 8, 8, [] { return Filled(8, 8, Orange); });
    auto plain = Texture::FromPixels("plain", 4, 4, Filled(4, 4, 0x00ff00ff));
    DrawAndRead(*painted, 0, 0);
    DrawAndRead(*plain, 0, 0);
    device.Present();
    const std::uint64_t mark = device.PresentedFrames();
    EXPECT_EQ(device.ReleaseUndrawnSince(mark - 1), 0) << "both were drawn in the frame before";

    DrawAndRead(*plain, 0, 0);
    device.Present();
    EXPECT_EQ(device.ReleaseUndrawnSince(mark), 1);
    EXPECT_EQ(device.DeviceTextureCount(), 1u);
    EXPECT_EQ(device.DeviceTextureBytes(), 4u * 4u * 4u) << "the plain texture drawn since stays";

    // Drawn again, the released picture is painted and uploaded again, the same; the kept one is not.
    EXPECT_EQ(DrawAndRead(*painted, 20, 20), Orange);
    EXPECT_EQ(painted->paintCount(), 2);
    EXPECT_EQ(DrawAndRead(*plain, 20, 20), 0x00ff00ffu);
    device.Present();
    EXPECT_EQ(device.LastFrameCosts().uploads, 1);
    EXPECT_EQ(device.DeviceTextureCount(), 2u);
}

// Letting go of what is long undrawn counts presented frames back from now: a picture last drawn before
// that window goes, one drawn in it stays, and a run shorter than the window keeps everything.
TEST_F(TextureUploadTest, CopiesNotDrawnForSomeFramesAreReleasedAndTheRecentOnesStay)
{
    RenderDevice& device = service().device();
    auto early = Texture::Painted("early", 8, 8, [] { return Filled(8, 8, Orange); });
    auto lately = Texture::FromPixels("lately", 4, 4, Filled(4, 4, 0x00ff00ff));
    DrawAndRead(*early, 0, 0);
    DrawAndRead(*lately, 0, 0);
    device.Present();
    for (int frame = 0; frame < 5; ++frame) {
        DrawAndRead(*lately, 0, 0);
        device.Present();
    }
    EXPECT_EQ(service().ReleaseUndrawnFor(6), 0) << "no frame lies before a window as long as the run";
    EXPECT_EQ(device.DeviceTextureCount(), 2u);
    EXPECT_EQ(service().ReleaseUndrawnFor(5), 1);
    EXPECT_EQ(device.DeviceTextureBytes(), 4u * 4u * 4u) << "the picture drawn in the window stays";
    EXPECT_EQ(DrawAndRead(*early, 20, 20), Orange) << "drawn again, the released picture is the same";

    // A picture the scene holds to show later stays however long undrawn, until every holder lets go.
    device.Present();
    early->HoldAhead();
    early->HoldAhead();
    for (int frame = 0; frame < 5; ++frame) {
        DrawAndRead(*lately, 0, 0);
        device.Present();
    }
    EXPECT_EQ(service().ReleaseUndrawnFor(3), 0) << "held twice";
    early->LetGoAhead();
    EXPECT_EQ(service().ReleaseUndrawnFor(3), 0) << "still held once";
    early->LetGoAhead();
    EXPECT_EQ(service().ReleaseUndrawnFor(3), 1);
    EXPECT_FALSE(early->HeldAhead());
}

TEST(TextureRelease, ASceneThatIsGoneLetsGoOfItsPicturesOnTheNextAssetReleaseAndTheNewSceneKeepsItsOwn)
{
    tz::TestDriver driver;
    Engine& engine = driver.engine();
    RenderService& render = engine.Service<RenderService>();
    render.AttachWindow(Window::OpenHeadless(40, 40));
    // Pictures something outside the scenes still holds (as a sprite collection holds its pages).
    auto first = Texture::FromPixels("first", 4, 4, Filled(4, 4, Orange));
    auto second = Texture::FromPixels("second", 4, 4, Filled(4, 4, 0x00ff00ff));
    const auto showing = [&engine](std::shared_ptr<Texture> texture) {
        return [&engine, texture](Scene&) {
            engine.CreateObject("Camera")->AddComponent<Camera>()->SetOrthographicSize(1.0f);
            auto* renderer = engine.CreateObject("Picture")->AddComponent<SpriteRenderer>();
            renderer->SetSprite(Sprite::Create(texture, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 2.0f));
        };
    };
    engine.RegisterScene("First", showing(first));
    engine.RegisterScene("Second", showing(second));
    engine.LoadScene("First");
    driver.Step(3);
    engine.ReleaseUnusedAssets();
    driver.Step(3);
    EXPECT_EQ(render.device().DeviceTextureCount(), 1u) << "a release keeps what the screen shows";

    engine.LoadScene("Second");
    driver.Step(3);
    EXPECT_EQ(render.device().DeviceTextureCount(), 2u) << "nothing goes before a release is asked for";
    engine.ReleaseUnusedAssets();
    driver.Step(3);
    EXPECT_EQ(render.device().DeviceTextureCount(), 1u);
    EXPECT_EQ(tz::ScreenPixels::FromBottomLeft(render, 20, 20), 0x00ff00ffu);

    // Back on the first screen its picture is uploaded again and drawn as before.
    engine.LoadScene("First");
    driver.Step(3);
    EXPECT_EQ(tz::ScreenPixels::FromBottomLeft(render, 20, 20), Orange);
}

TEST(Texture, APainterOfTheWrongSizeGivesMagentaOfTheDeclaredSizeAndAnError)
{
    LogCapture capture(LogLevel::Error);
    auto texture = Texture::Painted("short", 4, 2, [] { return std::vector<std::uint8_t>(5, 0); });
    ASSERT_EQ(texture->pixels().size(), 4u * 2u * 4u);
    EXPECT_EQ(texture->PixelAt(3, 1), 0xff00ffffu);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 1);

    auto empty = Texture::Painted("empty", 0, 3, [] { return std::vector<std::uint8_t>(); });
    EXPECT_EQ(empty->width(), 1);
    EXPECT_EQ(empty->PixelAt(0, 0), 0xff00ffffu);
    EXPECT_EQ(capture.CountLevel(LogLevel::Error), 2);
}

TEST(TextureClearPages, ASoftwareCopysClearStretchesAreGivenBackAndStillDrawClear)
{
    // 64x256: a row is 256 bytes, so a 4 KB memory page holds 16 rows. Ink in the top rows and on one
    // row far down, a clear stretch between them, and clear rows below.
    constexpr int W = 64;
    constexpr int H = 256;
    const auto inked = [](int y) { return y < 5 || y == 200; };
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(W) * H * 4, 0);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (inked(y)) {
                std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * W + x) * 4];
                p[0] = 255;
                p[1] = static_cast<std::uint8_t>(x * 4);
                p[2] = 0;
                p[3] = 255;
            }
        }
    }
    const std::unique_ptr<Window> window = Window::OpenHeadless(W, H);
    ASSERT_NE(window, nullptr);
    RenderDevice& device = window->device();
    const auto drawAtOwnSize = [&device](const Texture& texture) {
        device.Clear(0, 0, 255, 255);
        DrawWhole(device, texture, W, H);
        return device.ReadPixels();
    };
    // What a blend of the picture over the blue screen gives: its ink, blue where it is clear.
    const auto expected = [&](const std::vector<std::uint8_t>& picture) {
        std::vector<std::uint8_t> out(picture.size());
        for (std::size_t i = 0; i < picture.size(); i += 4) {
            const bool clear = picture[i + 3] == 0;
            out[i] = clear ? 0 : picture[i];
            out[i + 1] = clear ? 0 : picture[i + 1];
            out[i + 2] = clear ? 255 : picture[i + 2];
            out[i + 3] = 255;
        }
        return out;
    };

    auto texture = Texture::FromPixels("sparse", W, H, std::vector<std::uint8_t>(rgba));
    EXPECT_EQ(drawAtOwnSize(*texture), expected(rgba));
    // Rows 5-199 and 201-255 hold at least 10 whole clear pages wherever the copy starts in memory.
    const std::size_t returned = device.ReturnedTextureBytes();
    EXPECT_GE(returned, 10u * 4096u);
    EXPECT_LE(returned, static_cast<std::size_t>(W) * H * 4 - 2u * 4096u) << "the inked pages stay";
    EXPECT_EQ(drawAtOwnSize(*texture), expected(rgba)) << "drawn again from the copy";

    // New pixels everywhere fill the given-back pages again; nothing is clear, nothing more goes.
    std::vector<std::uint8_t> full(rgba.size(), 0);
    for (std::size_t i = 0; i < full.size(); i += 4) {
        full[i] = 40;
        full[i + 1] = static_cast<std::uint8_t>(i / 4 % 251);
        full[i + 2] = 90;
        full[i + 3] = 255;
    }
    ASSERT_TRUE(texture->SetPixels(W, H, full));
    EXPECT_EQ(drawAtOwnSize(*texture), expected(full));
    EXPECT_EQ(device.ReturnedTextureBytes(), returned);
}

TEST(TexturePaintedInRows, ASoftwareCopyIsPaintedOnlyInTheRowsItsDrawsReadEachPartOnce)
{
    // Four parts of 60 rows each, 64 rows apart, each its own opaque colour; the painter writes whole
    // parts and counts how often it drew each.
    constexpr int W = 64;
    constexpr int H = 256;
    auto painted = std::make_shared<std::array<int, 4>>();
    const auto colourOf = [](int part) {
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(60 * part + 20), 200,
                                           static_cast<std::uint8_t>(250 - 50 * part), 255};
    };
    const auto parts = [painted, colourOf](std::uint8_t* rgba, int pitch, int firstRow, int endRow) {
        for (int part = 0; part < 4; ++part) {
            if (part * 64 >= endRow || part * 64 + 60 <= firstRow) {
                continue;
            }
            ++(*painted)[static_cast<std::size_t>(part)];
            for (int y = part * 64; y < part * 64 + 60; ++y) {
                for (int x = 0; x < W; ++x) {
                    std::copy_n(colourOf(part).begin(), 4, rgba + y * pitch + x * 4);
                }
            }
        }
    };
    const std::unique_ptr<Window> window = Window::OpenHeadless(W, H);
    ASSERT_NE(window, nullptr);
    RenderDevice& device = window->device();
    // Draws the rows top..bottom of the picture at their own place on a blue screen and reads it back.
    const auto draw = [&device](const Texture& texture, int top, int bottom) {
        RenderVertex vertices[4];
        const float corners[4][2] = {{0, 0}, {W, 0}, {W, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            const float row = corners[i][1] == 0 ? static_cast<float>(top) : static_cast<float>(bottom);
            vertices[i].x = corners[i][0];
            vertices[i].y = row;
            vertices[i].u = corners[i][0] / W;
            vertices[i].v = row / H;
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        device.Clear(0, 0, 255, 255);
        device.DrawTriangles(&texture, vertices, indices);
        return device.ReadPixels();
    };
    // What the screen shows where rows top..bottom of the whole picture are drawn.
    const auto expected = [&colourOf](int top, int bottom) {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < H; ++y) {
            const int part = y / 64;
            const bool ink = y >= top && y < bottom && y % 64 < 60;
            for (int x = 0; x < W; ++x) {
                const std::array<std::uint8_t, 4> c =
                    ink ? colourOf(part) : std::array<std::uint8_t, 4>{0, 0, 255, 255};
                out.insert(out.end(), c.begin(), c.end());
            }
        }
        return out;
    };

    auto texture = Texture::PaintedInRows("rows", W, H, parts);
    EXPECT_EQ(draw(*texture, 0, 60), expected(0, 60));
    EXPECT_EQ(*painted, (std::array<int, 4>{1, 0, 0, 0})) << "only the part the draw reads";
    EXPECT_GE(device.ReturnedTextureBytes(), static_cast<std::size_t>(W) * 4 * 150)
        << "the rows not painted cost no memory";
    EXPECT_FALSE(texture->HoldsPixels());

    EXPECT_EQ(draw(*texture, 130, 180), expected(130, 180));
    EXPECT_EQ(*painted, (std::array<int, 4>{1, 0, 1, 0}));
    EXPECT_EQ(draw(*texture, 0, H), expected(0, H)) << "the rest painted when drawn, as the whole picture";
    EXPECT_EQ(*painted, (std::array<int, 4>{1, 1, 1, 1})) << "no part painted twice";
    EXPECT_EQ(draw(*texture, 0, H), expected(0, H));
    EXPECT_EQ(*painted, (std::array<int, 4>{1, 1, 1, 1}));

    // Asked for its pixels between draws, a picture painted in part takes the rest from that CPU copy.
    *painted = {};
    auto asked = Texture::PaintedInRows("rows", W, H, parts);
    EXPECT_EQ(draw(*asked, 200, 250), expected(200, 250));
    EXPECT_EQ(asked->pixels().size(), static_cast<std::size_t>(W) * H * 4);
    EXPECT_EQ(draw(*asked, 0, H), expected(0, H));
    EXPECT_FALSE(asked->HoldsPixels());
}
