/*
 * Turns small JSON descriptions into pictures and checks chosen pixels, refusal reasons and
 * warnings. Parse gives an optional description, with a reason when it refuses; Draw turns that
 * into RGBA bytes, using a font face for labels; a helper then looks up a pixel from the top-left
 * corner or from the centre. Faults split in two: a faulty top-level value such as an unknown
 * shape refuses the description, while a bad part or an unknown key gives a warning and the rest
 * is still drawn.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/render/FontFace.h"
#include "engine/render/PlaceholderArt.h"

using namespace engine;

namespace {

// Packs the four bytes with red on top and alpha lowest, so & 0xff reads the alpha and >> 24 the
// red. Row 0 is the top one, and x and y must lie inside the image.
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
    // The 2-pixel outline lies within the 20 x 10 picture and does not enlarge it, so column 0 is
    // outline while the middle at (10, 5) is fill.
    EXPECT_EQ(At(image, 0, 5), 0x000000ffu);
    EXPECT_EQ(At(image, 10, 5), *PlaceholderArt::PaletteColor("sun"));
}

TEST(PlaceholderArtTest, BadDescriptionsAreRefusedWithAReason)
{
    struct Case {
        nlohmann::json json;
        const char* reason;
    };
    // An entry has one faulty key, or is not an object at all, and the reason must name the fault.
    // The other keys are left out, so leaving out a shape or a size must not be what gets refused.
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
    // Unlike an oversized picture, these numbers are cut down to 2048 and not refused. No size is
    // given, so the default of 64 x 64 applies to the byte count below.
    EXPECT_EQ(d->points, 2048);
    EXPECT_EQ(d->outlineWidth, 2048.0f);
    EXPECT_EQ(d->cornerRadius, 2048.0f);
    // It still draws, at its own size.
    EXPECT_EQ(PlaceholderArt::Draw(*d, nullptr).rgba.size(), 64u * 64u * 4u);
}

TEST(PlaceholderArtTest, ColoursParseHexAndPaletteNames)
{
    // Six digits get an alpha of ff, while eight digits carry their own, here 0x40 in the lowest
    // byte.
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
    // Eight pixels along, the colour is opaque black, so the picture has a pattern and is not flat
    // magenta.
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
            // The fill is black and there is no outline, so a red byte above 200 can come from the
            // white label alone. Softened glyph edges may fall below that limit without harm.
            bright += (At(with, x, y) >> 24) > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(bright, 20);
}

namespace {

// Pixel (x, y) of an image, given around the image centre with y up as parts are.
std::uint32_t AtCentred(const ArtImage& image, float x, float y)
{
    // Rows run downwards, so y is taken from half the height while x is added to half the width:
    // in an 80 x 60 picture (20, -10) becomes column 60, row 40.
    return At(image, static_cast<int>(std::floor(x + image.width * 0.5f)),
              static_cast<int>(std::floor(image.height * 0.5f - y)));
}

SpriteDescription ParseOrFail(const nlohmann::json& json, std::vector<std::string>* warnings = nullptr)
{
    std::string error;
    auto d = PlaceholderArt::Parse("p", json, error, warnings);
    // EXPECT and not ASSERT, because a fatal assertion cannot stand in a function that returns a
    // value. After a failure the caller goes on with a default description.
    EXPECT_TRUE(d) << error;
    return d.value_or(SpriteDescription{});
}

} // namespace

TEST(PlaceholderArtTest, EachPartKindIsDrawnWhereItsOffsetAndTurnSay)
{
    struct Case {
        const char* name;
        nlohmann::json part;
        std::pair<float, float> inside;
        std::pair<float, float> outside;
    };
    // In the first five cases the outside point lies where the part would land if y, or both x and
    // y, had the wrong sign. The turned bar covers x from -22 to -18 and y from -20 to 20; without
    // the turn it would cover (-5, 0) and miss (-20, 15).
    const Case cases[] = {
        {"ellipse", {{"kind", "ellipse"}, {"at", {20, -10}}, {"size", {16, 10}}}, {20, -10}, {-20, 10}},
        {"rect",
         {{"kind", "rect"}, {"at", {-25, 12}}, {"size", {12, 12}}, {"radius", 3}},
         {-25, 12},
         {25, -12}},
        {"polygon",
         {{"kind", "polygon"}, {"at", {10, 10}}, {"points", {{-6, -6}, {6, -6}, {0, 6}}}},
         {10, 9},
         {10, -9}},
        {"line",
         {{"kind", "line"}, {"at", {0, -15}}, {"points", {{-20, 0}, {20, 0}}}, {"lineWidth", 4}},
         {15, -15},
         {0, 15}},
        // An arc of the upper half of a 30 x 30 circle: a frown's stroke passes over the top, not under.
        {"arc",
         {{"kind", "arc"}, {"size", {30, 30}}, {"from", 0}, {"to", 180}, {"lineWidth", 4}},
         {0, 15},
         {0, -15}},
        // A 40 x 4 bar turned a quarter turn stands upright.
        {"turned rect",
         {{"kind", "rect"}, {"at", {-20, 0}}, {"size", {40, 4}}, {"rotation", 90}},
         {-20, 15},
         {-5, 0}},
    };
    for (const Case& c : cases) {
        nlohmann::json part = c.part;
        part["fill"] = "#336699";
        // The list is built with json::array because braces around a single value can be taken as
        // that value itself, and parts must be a list.
        const SpriteDescription d = ParseOrFail({{"shape", "rect"},
                                                 {"size", {80, 60}},
                                                 {"outlineWidth", 0},
                                                 {"parts", nlohmann::json::array({part})}});
        ASSERT_EQ(d.parts.size(), 1u) << c.name;
        const ArtImage image = PlaceholderArt::Draw(d, nullptr);
        EXPECT_EQ(AtCentred(image, c.inside.first, c.inside.second), 0x336699ffu) << c.name;
        EXPECT_EQ(AtCentred(image, c.outside.first, c.outside.second) & 0xff, 0u) << c.name;
        // The picture is the parts alone: the rect shape behind them is not painted.
        EXPECT_EQ(At(image, 1, 1) & 0xff, 0u) << c.name;
    }
}

TEST(PlaceholderArtTest, OutlineRingsTheWholeSilhouetteAndLaterPartsPaintOver)
{
    // Two overlapping discs with an eye on the first: the ring runs round both, never between them.
    const SpriteDescription d =
        ParseOrFail({{"shape", "circle"},
                     {"size", {100, 60}},
                     {"outline", "#000000"},
                     {"outlineWidth", 3},
                     {"parts",
                      {{{"kind", "ellipse"}, {"at", {-15, 0}}, {"size", {40, 40}}, {"fill", "#ff0000"}},
                       {{"kind", "ellipse"}, {"at", {15, 0}}, {"size", {40, 40}}, {"fill", "#00ff00"}},
                       {{"kind", "ellipse"}, {"at", {-20, 5}}, {"size", {6, 6}}, {"fill", "#ffffff"}}}}});
    const ArtImage image = PlaceholderArt::Draw(d, nullptr);
    // The left disc reaches x = -15 - 20 = -35 and the ring adds 3 pixels outside it, so -36.5
    // falls in the middle of the ring.
    EXPECT_EQ(AtCentred(image, -36.5f, 0), 0x000000ffu); // just outside the left disc
    EXPECT_EQ(AtCentred(image, 36.5f, 0), 0x000000ffu);  // just outside the right disc
    // The discs cross at x = 0 about 13.2 above the centre line. The point (0, 15) is about 21.2
    // from both disc centres, so it is 1.2 outside their radius of 20 and within the ring.
    EXPECT_EQ(AtCentred(image, 0, 15), 0x000000ffu);     // over the seam of the two
    EXPECT_EQ(AtCentred(image, 0, 0), 0x00ff00ffu);      // the later disc covers the seam
    EXPECT_EQ(AtCentred(image, -20, 5), 0xffffffffu);    // the eye is on top
    EXPECT_EQ(AtCentred(image, -45, 25) & 0xff, 0u);     // well clear of both
    EXPECT_EQ(AtCentred(image, -15, 0), 0xff0000ffu);    // no ring inside the silhouette

    // A part's own outline is drawn inside its edge.
    const SpriteDescription ringed = ParseOrFail({{"size", {40, 40}},
                                                  {"outlineWidth", 0},
                                                  {"parts",
                                                   {{{"kind", "rect"},
                                                     {"size", {30, 30}},
                                                     {"fill", "#ffffff"},
                                                     {"outline", "#0000ff"},
                                                     {"outlineWidth", 4}}}}});
    const ArtImage own = PlaceholderArt::Draw(ringed, nullptr);
    // The square reaches 15 from the centre and its own 4-pixel outline covers 11 to 15, so 13 is
    // blue. Drawn outside the edge, as the ring of the whole picture is, it would leave this point
    // white.
    EXPECT_EQ(AtCentred(own, 13, 0), 0x0000ffffu);
    EXPECT_EQ(AtCentred(own, 0, 0), 0xffffffffu);
}

TEST(PlaceholderArtTest, MirroredPartsComeInPairsAndTheShapeStaysTheColliderOutline)
{
    const nlohmann::json plain{{"shape", "capsule"}, {"size", {90, 50}}};
    // The copy differs from the plain description in outlineWidth and parts alone, so the equal
    // paths at the end show that neither of them changes the collider outline.
    nlohmann::json drawn = plain;
    drawn["outlineWidth"] = 0;
    drawn["parts"] = {{{"kind", "line"},
                       {"at", {20, 0}},
                       {"points", {{0, 0}, {10, 10}}},
                       {"lineWidth", 4},
                       {"fill", "#ffffff"},
                       {"mirror", true}}};
    const SpriteDescription d = ParseOrFail(drawn);
    // One entry with mirror set becomes two parts. The stroke runs from (20, 0) to (30, 10), so
    // (25, 5) is its middle and (-25, 5) the middle of its twin. The flip is left to right, which
    // keeps (25, -5) clear.
    ASSERT_EQ(d.parts.size(), 2u);
    const ArtImage image = PlaceholderArt::Draw(d, nullptr);
    EXPECT_EQ(AtCentred(image, 25, 5), 0xffffffffu);
    EXPECT_EQ(AtCentred(image, -25, 5), 0xffffffffu);
    EXPECT_EQ(AtCentred(image, 25, -5) & 0xff, 0u);

    // Touch and collision follow the shape, whatever the picture.
    EXPECT_EQ(PlaceholderArt::OutlinePath(d), PlaceholderArt::OutlinePath(ParseOrFail(plain)));
}

TEST(PlaceholderArtTest, BadPartsAndUnknownKeysAreReportedAndTheRestIsDrawn)
{
    struct Case {
        nlohmann::json part;
        const char* warning;
    };
    const Case cases[] = {
        {{{"kind", "spiral"}}, "unknown part kind 'spiral'"},
        {{{"kind", 4}}, "'kind' must be a string"},
        {{{"kind", "polygon"}, {"points", {{0, 0}, {1, 1}}}}, "needs at least 3 points"},
        {{{"kind", "line"}, {"points", {{0, 0}, {"a", 1}}}}, "'points' must be a list of [x, y]"},
        {{{"at", 3}}, "'at' must be [number, number]"},
        {{{"fill", "#12"}}, "'fill' is not a colour"},
        {{{"mirror", "yes"}}, "'mirror' must be true or false"},
        {"ellipse", "a part must be an object"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const SpriteDescription d = ParseOrFail(
            {{"size", {20, 20}},
             {"outlineWidth", 0},
             {"parts",
              nlohmann::json::array({c.part, {{"kind", "rect"}, {"size", {20, 20}}, {"fill", "#ffffff"}}})}},
            &warnings);
        // One fault gives exactly one warning and the description still parses. The index in the
        // text is the place in the input list, so the bad part is part 0, and the white square
        // after it ends up as the sole entry of parts.
        ASSERT_EQ(warnings.size(), 1u) << c.part.dump();
        EXPECT_NE(warnings[0].find(c.warning), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("part 0"), std::string::npos) << warnings[0];
        // The good part after the bad one is still the picture.
        ASSERT_EQ(d.parts.size(), 1u);
        EXPECT_EQ(At(PlaceholderArt::Draw(d, nullptr), 10, 10), 0xffffffffu);
    }

    std::vector<std::string> warnings;
    ParseOrFail({{"size", {20, 20}},
                 {"colour", "sun"},
                 {"parts", nlohmann::json::array({{{"kind", "rect"}, {"rotate", 4}}})}},
                &warnings);
    // Unknown keys do not refuse the description. The top-level key is reported first, and the key
    // inside a part carries that part's index.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0], "unknown key 'colour'");
    EXPECT_EQ(warnings[1], "part 0: unknown key 'rotate'");

    std::string error;
    // A parts value that is not a list refuses the whole description, where a bad part inside a
    // list costs just a warning.
    EXPECT_FALSE(PlaceholderArt::Parse("x", {{"parts", "ellipse"}}, error));
    EXPECT_NE(error.find("'parts' must be a list"), std::string::npos) << error;
}
