#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/FontFace.h"
#include "engine/render/PlaceholderArt.h"

using namespace engine;

namespace {

std::uint32_t At(const ArtImage& image, int x, int y)
{
    const std::size_t i = (static_cast<std::size_t>(y) * image.width + x) * 4;
    return (std::uint32_t{image.rgba[i]} << 24) | (std::uint32_t{image.rgba[i + 1]} << 16) |
           (std::uint32_t{image.rgba[i + 2]} << 8) | image.rgba[i + 3];
}

} // namespace

TEST(PlaceholderArtTest, ShapesHaveFillInsideOutlineAtEdgeAndClearCorners)
{
    for (const char* shape : {"rounded", "circle", "capsule", "diamond", "star", "hexagon"}) {
        std::string error;
        auto d = PlaceholderArt::Parse("s",
                                       nlohmann::json{{"shape", shape},
                                                      {"size", {40, 40}},
                                                      {"fill", "#336699"},
                                                      {"outline", "ink"},
                                                      {"outlineWidth", 3}},
                                       error);
        ASSERT_TRUE(d) << shape << ": " << error;
        const ArtImage image = PlaceholderArt::Draw(*d, nullptr);
        ASSERT_EQ(image.width, 40);
        EXPECT_EQ(At(image, 20, 20), 0x336699ffu) << shape;
        EXPECT_EQ(At(image, 0, 0) & 0xff, 0u) << shape << " corner must be transparent";
    }
    std::string error;
    auto rect = PlaceholderArt::Parse("r",
                                      nlohmann::json{{"shape", "rect"},
                                                     {"size", {20, 10}},
                                                     {"fill", "sun"},
                                                     {"outline", "#000000"},
                                                     {"outlineWidth", 2}},
                                      error);
    ASSERT_TRUE(rect);
    const ArtImage image = PlaceholderArt::Draw(*rect, nullptr);
    EXPECT_EQ(At(image, 0, 5), 0x000000ffu);
    EXPECT_EQ(At(image, 10, 5), *PlaceholderArt::PaletteColor("sun"));
}

TEST(PlaceholderArtTest, BadDescriptionsAreRefusedWithAReason)
{
    struct Case {
        nlohmann::json json;
        const char* reason;
    };
    const Case cases[] = {
        {nlohmann::json{{"shape", "blob"}}, "unknown shape"},
        {nlohmann::json{{"size", {0, 10}}}, "size"},
        {nlohmann::json{{"size", {100000, 10}}}, "size"},
        // Sizes beyond the int range are refused before any cast.
        {nlohmann::json{{"size", {1e10, 10}}}, "size"},
        {nlohmann::json{{"size", {10, -1e10}}}, "size"},
        {nlohmann::json{{"size", {1e300, 1e300}}}, "size"},
        {nlohmann::json{{"size", "big"}}, "size"},
        {nlohmann::json{{"fill", "#12345"}}, "fill"},
        {nlohmann::json{{"fill", "chartreuse-ish"}}, "fill"},
        {nlohmann::json{{"outlineWidth", "thick"}}, "outlineWidth"},
        {nlohmann::json{{"label", 3}}, "label"},
        {nlohmann::json::array(), "object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PlaceholderArt::Parse("x", c.json, error)) << c.json.dump();
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(PlaceholderArtTest, HugeNumbersAreBoundedToThePicture)
{
    std::string error;
    auto d = PlaceholderArt::Parse(
        "x",
        nlohmann::json{{"shape", "star"}, {"points", 1e10}, {"outlineWidth", 1e300}, {"cornerRadius", 1e30}},
        error);
    ASSERT_TRUE(d) << error;
    EXPECT_EQ(d->points, 2048);
    EXPECT_EQ(d->outlineWidth, 2048.0f);
    EXPECT_EQ(d->cornerRadius, 2048.0f);
    // It still draws, at its own size.
    EXPECT_EQ(PlaceholderArt::Draw(*d, nullptr).rgba.size(), 64u * 64u * 4u);
}

TEST(PlaceholderArtTest, ColoursParseHexAndPaletteNames)
{
    EXPECT_EQ(PlaceholderArt::ParseColor("#102030"), 0x102030ffu);
    EXPECT_EQ(PlaceholderArt::ParseColor("#10203040"), 0x10203040u);
    EXPECT_EQ(PlaceholderArt::ParseColor("grass"), PlaceholderArt::PaletteColor("grass"));
    EXPECT_FALSE(PlaceholderArt::ParseColor("#zzzzzz"));
    EXPECT_FALSE(PlaceholderArt::ParseColor(""));
}

TEST(PlaceholderArtTest, MissingImageIsLoudMagenta)
{
    const ArtImage image = PlaceholderArt::Missing(32, 32);
    EXPECT_EQ(At(image, 0, 0), 0xff00ffffu);
    EXPECT_EQ(At(image, 8, 0), 0x000000ffu);
}

TEST(PlaceholderArtTest, LabelIsDrawnOverTheFill)
{
    auto face = FontFace::Open(FontFace::DefaultPath, 20);
    ASSERT_NE(face, nullptr);
    std::string error;
    auto d = PlaceholderArt::Parse("l",
                                   nlohmann::json{{"shape", "rect"},
                                                  {"size", {60, 40}},
                                                  {"fill", "#000000"},
                                                  {"outlineWidth", 0},
                                                  {"label", "W"},
                                                  {"labelColor", "#ffffff"}},
                                   error);
    ASSERT_TRUE(d);
    const ArtImage with = PlaceholderArt::Draw(*d, face.get());
    int bright = 0;
    for (int y = 0; y < with.height; ++y) {
        for (int x = 0; x < with.width; ++x) {
            bright += (At(with, x, y) >> 24) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 20);
}
