#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../CaseNames.h"
#include "ToolkitTestScene.h"
#include "engine/base/Log.h"
#include "engine/render/FontFace.h"
#include "engine/render/Texture.h"
#include "engine/toolkit/BitmapFont.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/toolkit/TextMesh.h"
#include "support/GlyphText.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

class TextMeshTest : public testing::Test, public ToolkitTestScene {
protected:
    TextMesh* AddText(const std::string& text, TextAnchor anchor, Vec3 position)
    {
        GameObject* object = driver.engine().CreateObject("Text");
        object->transform()->SetPosition(position);
        auto* mesh = object->AddComponent<TextMesh>();
        mesh->SetText(text);
        mesh->anchor = anchor;
        mesh->SetScale(Vec2(2, 2));
        return mesh;
    }

    // World rectangle of every pixel that differs from the blue background.
    Rect InkRect()
    {
        service().RenderFrame();
        const auto pixels = service().device().ReadPixels();
        const int w = service().ScreenWidth();
        const int h = service().ScreenHeight();
        int x0 = w;
        int y0 = h;
        int x1 = -1;
        int y1 = -1;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
                if (pixels[i] > 40 || pixels[i + 1] > 40) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
            }
        }
        if (x1 < 0) {
            return Rect{};
        }
        // Pixel rows count down from the top; 50 pixels per unit, centre at (100, 50).
        return Rect::MinMax((x0 - 100) / 50.0f, (50 - (y1 + 1)) / 50.0f, (x1 + 1 - 100) / 50.0f,
                            (50 - y0) / 50.0f);
    }
};

struct AnchorCase {
    const char* what;
    TextAnchor anchor;
    const char* text;
};

class TextBoundsTest : public TextMeshTest, public testing::WithParamInterface<AnchorCase> {};

} // namespace

TEST_P(TextBoundsTest, EstimatedBoundsMatchTheDrawnGlyphs)
{
    const AnchorCase& c = GetParam();
    TextMesh* text = AddText(c.text, c.anchor, Vec3(0.1f, -0.05f, 0));
    text->SetColor(Color::White());
    const Bounds estimate = text->WorldBounds();
    const Rect ink = InkRect();
    ASSERT_GT(ink.width, 0) << c.text;
    const float pixel = 1.0f / 50;
    // Every drawn pixel lies inside the estimate...
    EXPECT_GE(ink.xMin(), estimate.min().x - pixel) << c.text;
    EXPECT_LE(ink.xMax(), estimate.max().x + pixel) << c.text;
    EXPECT_GE(ink.yMin(), estimate.min().y - pixel) << c.text;
    EXPECT_LE(ink.yMax(), estimate.max().y + pixel) << c.text;
    // ...and the estimate hugs the ink: only side bearings and the space above capitals are empty.
    EXPECT_LT(ink.xMin() - estimate.min().x, 0.08f) << c.text;
    EXPECT_LT(estimate.max().x - ink.xMax(), 0.08f) << c.text;
    EXPECT_LT(estimate.max().y - ink.yMax(), 0.15f) << c.text;
    EXPECT_LT(ink.yMin() - estimate.min().y, 0.1f) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, TextBoundsTest,
    testing::Values(AnchorCase{"centred with descenders and a symbol", TextAnchor::MiddleCenter, "Hgj∞"},
                    AnchorCase{"upper left", TextAnchor::UpperLeft, "Wavy"},
                    AnchorCase{"lower right", TextAnchor::LowerRight, "Tg"},
                    AnchorCase{"middle left on two lines", TextAnchor::MiddleLeft, "Ay\nlong"}),
    engine_test::CaseNamed{});

TEST_F(TextMeshTest, FontHasInfinityAndMissingGlyphsStillAdvance)
{
    auto font = driver.engine().Service<FontLibrary>().Font();
    ASSERT_NE(font->texture(), nullptr);
    ASSERT_NE(font->Glyph(U'∞'), nullptr);
    EXPECT_GT(font->Glyph(U'∞')->width, 0);
    EXPECT_EQ(font->Glyph(U'\u4e00'), nullptr);
    EXPECT_GT(font->Advance(U'\u4e00'), 0);
    EXPECT_EQ(driver.engine().Service<FontLibrary>().Font("NoSuchFont"), font);
    EXPECT_EQ(BitmapFont::DecodeUtf8("a\xe2\x88\x9e\xff"), (std::u32string{U'a', U'∞', U'\uFFFD'}));
    EXPECT_EQ(BitmapFont::DecodeUtf8("\xe2\x88"), (std::u32string{U'\uFFFD', U'\uFFFD'}));
}

// An outline rings the glyphs in its colour under their fill, grows with the text, fades with the text's
// alpha, and is off by default.
TEST_F(TextMeshTest, AnOutlineRingsTheGlyphsUnderTheFillAndFadesWithTheText)
{
    TextMesh* text = AddText("HI", TextAnchor::MiddleCenter, Vec3());
    text->SetColor(Color::White());
    // Pixels of each kind on the blue background: the white fill and the red ring.
    struct Counts {
        int white = 0;
        int red = 0;
    };
    auto count = [&] {
        service().RenderFrame();
        const auto pixels = service().device().ReadPixels();
        Counts counts;
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const bool white = pixels[i] > 200 && pixels[i + 1] > 200 && pixels[i + 2] > 200;
            const bool red = pixels[i] > 200 && pixels[i + 1] < 60 && pixels[i + 2] < 60;
            counts.white += white ? 1 : 0;
            counts.red += red ? 1 : 0;
        }
        return counts;
    };
    const Counts plain = count();
    EXPECT_EQ(text->outlineWidth, 0.0f);
    EXPECT_EQ(plain.red, 0);
    ASSERT_GT(plain.white, 50);

    text->outlineColor = Color::FromBytes(255, 0, 0);
    text->outlineWidth = 2.0f;
    const Counts thin = count();
    // The fill stays on top: the glyphs keep (nearly) all their white.
    EXPECT_GE(thin.white, plain.white * 9 / 10);
    EXPECT_GT(thin.red, plain.white / 4);
    // Twice the text, twice the ring: the width is in the text's own pixels.
    text->SetScale(Vec2(4, 4));
    const Counts big = count();
    EXPECT_GT(big.red, thin.red * 3);

    text->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_EQ(count().red, 0) << "a faded-out text leaves no ring behind";
}

TEST_F(TextMeshTest, WrappingSpacingMarkupAndCharacterCount)
{
    TextMesh* text = AddText("one two three", TextAnchor::UpperLeft, Vec3());
    const float oneLine = text->EstimatedBounds().size().y;
    const float wide = text->EstimatedBounds().size().x;
    text->wordWrap = true;
    text->wordWrapWidth = wide * 0.6f;
    const float wrapped = text->EstimatedBounds().size().y;
    EXPECT_GT(wrapped, oneLine * 1.8f);
    EXPECT_LE(text->EstimatedBounds().size().x, wide * 0.6f + 1e-4f);
    text->wordWrap = false;

    text->characterSpacing = 10;
    EXPECT_NEAR(text->EstimatedBounds().size().x, wide + 12 * 10 * 2 / 100.0f, 1e-3f);
    text->characterSpacing = 0;

    text->SetText("a<color=#ff0000>b</color>c");
    EXPECT_EQ(text->Layout().size(), 26u); // without styling the tags are plain text
    text->inlineStyling = true;
    auto glyphs = text->Layout();
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[0].color, Color::White());
    EXPECT_EQ(glyphs[1].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(glyphs[2].color, Color::White());

    text->maxCharacters = 2;
    EXPECT_EQ(text->Layout().size(), 2u);
}

TEST_F(TextMeshTest, ATextLaidOutAgainAfterItsContentChangedMatchesAFreshOne)
{
    // One text goes through contents of every shape (longer, shorter, more and fewer lines, tags,
    // nothing); each must come out as a text made with that content alone.
    const char* contents[] = {"one two three four five six seven",
                              "ab",
                              "\n\nlast",
                              "<color=#00ff00>green</color> and <color=#ff000080>red</color>",
                              "",
                              "caf\xc3\xa9 \xe2\x82\xac",
                              "one two three four five six seven"};
    const auto setUp = [](TextMesh* t) {
        t->wordWrap = true;
        t->wordWrapWidth = 1.5f;
        t->inlineStyling = true;
    };
    TextMesh* reused = AddText("", TextAnchor::MiddleCenter, Vec3());
    setUp(reused);
    for (const char* content : contents) {
        SCOPED_TRACE(content);
        reused->SetText(content);
        TextMesh* fresh = AddText(content, TextAnchor::MiddleCenter, Vec3());
        setUp(fresh);
        const Bounds a = reused->EstimatedBounds();
        const Bounds b = fresh->EstimatedBounds();
        EXPECT_EQ(a.center, b.center);
        EXPECT_EQ(a.extents, b.extents);
        const auto laidA = reused->Layout();
        const auto laidB = fresh->Layout();
        ASSERT_EQ(laidA.size(), laidB.size());
        for (size_t i = 0; i < laidA.size(); ++i) {
            EXPECT_EQ(laidA[i].codepoint, laidB[i].codepoint);
            EXPECT_EQ(laidA[i].box.x, laidB[i].box.x);
            EXPECT_EQ(laidA[i].box.y, laidB[i].box.y);
            EXPECT_EQ(laidA[i].color, laidB[i].color);
        }
    }
}

namespace {

// A grid of single glyphs drawn small on a 400x208 screen (52 pixels per unit), one per 16-pixel cell.
class SmallGlyphTest : public TextMeshTest {
protected:
    static constexpr int Width = 400;
    static constexpr int Height = 208;
    static constexpr int Cell = 16;
    static constexpr float UnitPixels = 52.0f;

    SmallGlyphTest()
    {
        service().AttachWindow(Window::OpenHeadless(Width, Height));
        camera->SetOrthographicSize(Height / 2.0f / UnitPixels);
    }

    // The glyphs of a font that carry ink, in code point order.
    static std::vector<char32_t> InkedGlyphs(const BitmapFont& font)
    {
        std::vector<char32_t> inked;
        for (char32_t c = 0x20; c < 0x3000; ++c) {
            if (const BitmapGlyph* glyph = font.Glyph(c); glyph != nullptr && glyph->width > 0) {
                inked.push_back(c);
            }
        }
        return inked;
    }

    // Draws the glyphs, one per cell with a font pixel of `screenPixels` screen pixels, and gives those
    // whose cell stayed background blue: no pixel whose red (the white ink over the blue) passes `least`.
    // Only the middle of a cell counts, so a neighbour's ink cannot stand in for a lost glyph.
    std::vector<char32_t> Vanished(const std::shared_ptr<BitmapFont>& font,
                                   const std::vector<char32_t>& glyphs, float screenPixels, unsigned least)
    {
        constexpr int Columns = Width / Cell;
        constexpr int PerFrame = Columns * (Height / Cell);
        std::vector<char32_t> vanished;
        for (std::size_t first = 0; first < glyphs.size(); first += PerFrame) {
            std::vector<GameObject*> placed;
            const std::size_t last = std::min(glyphs.size(), first + PerFrame);
            for (std::size_t i = first; i < last; ++i) {
                const int cell = static_cast<int>(i - first);
                // Cell centres, a little off the pixel grid as text usually is.
                const float px = (cell % Columns) * Cell + Cell / 2.0f + 0.3f;
                const float py = (cell / Columns) * Cell + Cell / 2.0f + 0.3f;
                TextMesh* text =
                    AddText(std::string(), TextAnchor::MiddleCenter,
                            Vec3((px - Width / 2.0f) / UnitPixels, (Height / 2.0f - py) / UnitPixels, 0));
                text->SetFont(font);
                text->SetText(tz::GlyphUtf8(glyphs[i]));
                text->SetColor(Color::White());
                // One font pixel is scale/100 units.
                const float scale = screenPixels * 100.0f / UnitPixels;
                text->SetScale(Vec2(scale, scale));
                placed.push_back(text->gameObject());
            }
            service().RenderFrame();
            const auto pixels = service().device().ReadPixels();
            for (std::size_t i = first; i < last; ++i) {
                const int cell = static_cast<int>(i - first);
                const int x0 = (cell % Columns) * Cell;
                const int y0 = (cell / Columns) * Cell;
                if (!tz::CellHasInk(pixels, Width, x0, y0, Cell, 2, least)) {
                    vanished.push_back(glyphs[i]);
                }
            }
            for (GameObject* object : placed) {
                driver.engine().Destroy(object);
            }
            driver.Step(1);
        }
        return vanished;
    }
};

} // namespace

// The smallest texts the game ships draw a font pixel as about 0.28 screen pixels (the end screen's badge
// count on the 1280x720 screen; the achievement banner's body is 0.34), where the narrow glyphs' ink is
// under a pixel wide. Every glyph of every font shows there with at least a third of its ink's strength;
// a little smaller still, strokes thinner than a pixel may fade but no glyph is lost.
TEST_F(SmallGlyphTest, EveryGlyphOfEveryFontShowsAtTheSmallestTextSize)
{
    struct Size {
        float screenPixels;
        unsigned least; // red of the faintest pixel that counts, of 255
    };
    auto& fonts = driver.engine().Service<FontLibrary>();
    for (const char* name : {"DejaVuSans", "DejaVuSans-Bold"}) {
        const std::shared_ptr<BitmapFont> font = fonts.Font(name);
        ASSERT_NE(font->texture(), nullptr) << name;
        const std::vector<char32_t> glyphs = InkedGlyphs(*font);
        ASSERT_GT(glyphs.size(), 400u) << name;
        for (Size size : {Size{0.28f, 85}, Size{0.22f, 30}}) {
            const std::vector<char32_t> vanished = Vanished(font, glyphs, size.screenPixels, size.least);
            EXPECT_TRUE(vanished.empty())
                << name << " at " << size.screenPixels << " screen pixels a font pixel lost "
                << vanished.size() << " glyphs:" << tz::GlyphCodes(vanished);
        }
    }
}

TEST_F(SmallGlyphTest, ATextShrunkPastReadingShowsNoDots)
{
    // A label popping in from scale 0 draws nothing at first, not a dot per glyph.
    TextMesh* text = AddText("Kicked twice", TextAnchor::MiddleCenter, Vec3());
    text->SetColor(Color::White());
    for (float scale : {0.0f, 0.002f}) {
        text->SetScale(Vec2(scale, scale));
        service().RenderFrame();
        const auto pixels = service().device().ReadPixels();
        int inked = 0;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                inked += (tz::ScreenPixels::At(pixels, Width, x, y) >> 24) > 85 ? 1 : 0;
            }
        }
        EXPECT_LE(inked, 1) << "scale " << scale;
    }
}

TEST(BitmapFontAtlas, IsPaintedWhenNeededAndEachReducedAtlasAveragesTheOneAbove)
{
    auto font = BitmapFont::Build("Lazy", FontFace::DefaultPath, 24);
    const std::shared_ptr<Texture> full = font->texture();
    const std::shared_ptr<Texture> half = font->TextureFor(0.3f);
    ASSERT_NE(full, nullptr);
    ASSERT_NE(half, full);
    EXPECT_EQ(full->paintCount(), 0) << "the RGBA atlas is made when a renderer first needs it";
    EXPECT_EQ(half->paintCount(), 0);

    // White ink in the glyph's box, clear black outside every box.
    const BitmapGlyph* a = font->Glyph(U'A');
    ASSERT_NE(a, nullptr);
    const int x0 = static_cast<int>(a->uv.x * static_cast<float>(full->width()));
    const int y0 = static_cast<int>(a->uv.y * static_cast<float>(full->height()));
    std::uint32_t ink = 0;
    for (int y = y0; y < y0 + static_cast<int>(a->height); ++y) {
        for (int x = x0; x < x0 + static_cast<int>(a->width); ++x) {
            // The box runs past the ink to whole texels; past the ink it is clear.
            const std::uint32_t texel = full->PixelAt(x, y);
            EXPECT_TRUE(texel >> 8 == 0xffffffu || texel == 0u) << x << "," << y;
            ink = std::max(ink, texel & 0xff);
        }
    }
    EXPECT_EQ(ink, 255u);
    // The glyph lowest in the atlas (the last rows that hold ink) keeps its ink too.
    const BitmapGlyph* lowest = nullptr;
    for (char32_t c = 0x20; c < 0x3000; ++c) {
        const BitmapGlyph* glyph = font->Glyph(c);
        if (glyph != nullptr && glyph->width > 0 && (lowest == nullptr || glyph->uv.y > lowest->uv.y)) {
            lowest = glyph;
        }
    }
    ASSERT_NE(lowest, nullptr);
    std::uint32_t lowestInk = 0;
    const int lowX = static_cast<int>(lowest->uv.x * static_cast<float>(full->width()));
    const int lowY = static_cast<int>(lowest->uv.y * static_cast<float>(full->height()));
    for (int y = lowY; y < lowY + static_cast<int>(lowest->height); ++y) {
        for (int x = lowX; x < lowX + static_cast<int>(lowest->width); ++x) {
            lowestInk = std::max(lowestInk, full->PixelAt(x, y) & 0xff);
        }
    }
    EXPECT_GT(lowestInk, 0u);
    EXPECT_EQ(full->PixelAt(0, 0), 0u);
    EXPECT_EQ(full->PixelAt(full->width() - 1, full->height() - 1), 0u);

    ASSERT_EQ(half->width() * 2, full->width());
    int differing = 0;
    for (int y = 0; y < half->height(); ++y) {
        for (int x = 0; x < half->width(); ++x) {
            const std::uint32_t sum =
                (full->PixelAt(2 * x, 2 * y) & 0xff) + (full->PixelAt(2 * x + 1, 2 * y) & 0xff) +
                (full->PixelAt(2 * x, 2 * y + 1) & 0xff) + (full->PixelAt(2 * x + 1, 2 * y + 1) & 0xff);
            differing += half->PixelAt(x, y) != (0xffffff00u | ((sum + 2) / 4));
        }
    }
    EXPECT_EQ(differing, 0);
}

// A font drawn ahead on a thread is the font built when first used: metrics, every glyph, and the
// pixels of its atlas and of a reduced one. Asking ahead for an unknown or already built font, or twice,
// changes nothing.
TEST(FontLibraryAhead, AFontDrawnAheadIsTheFontBuiltWhenFirstUsed)
{
    FontLibrary plain;
    FontLibrary ahead;
    ahead.DrawAhead("DejaVuSans-Bold");
    ahead.DrawAhead("DejaVuSans-Bold");
    ahead.DrawAhead("NoSuchFont");
    const auto expected = plain.Font("DejaVuSans-Bold");
    const auto got = ahead.Font("DejaVuSans-Bold");
    ASSERT_NE(got->texture(), nullptr);
    EXPECT_EQ(got->name(), expected->name());
    EXPECT_EQ(got->ascent(), expected->ascent());
    EXPECT_EQ(got->descent(), expected->descent());
    EXPECT_EQ(got->lineHeight(), expected->lineHeight());
    EXPECT_EQ(got->Advance(U'\u4e00'), expected->Advance(U'\u4e00'));
    for (char32_t c = 0x20; c < 0x460; ++c) {
        const BitmapGlyph* a = got->Glyph(c);
        const BitmapGlyph* b = expected->Glyph(c);
        ASSERT_EQ(a == nullptr, b == nullptr) << static_cast<unsigned>(c);
        if (a != nullptr) {
            EXPECT_EQ(a->advance, b->advance);
            EXPECT_EQ(a->xOffset, b->xOffset);
            EXPECT_EQ(a->yTop, b->yTop);
            EXPECT_EQ(a->width, b->width);
            EXPECT_EQ(a->uv.x, b->uv.x);
            EXPECT_EQ(a->uv.y, b->uv.y);
        }
    }
    EXPECT_EQ(got->texture()->pixels(), expected->texture()->pixels());
    EXPECT_EQ(got->TextureFor(0.3f)->pixels(), expected->TextureFor(0.3f)->pixels());
    ahead.DrawAhead("DejaVuSans-Bold");
    EXPECT_EQ(ahead.Font("DejaVuSans-Bold"), got);
    LogCapture log(LogLevel::Warning);
    EXPECT_EQ(ahead.Font("NoSuchFont"), ahead.Font());
    EXPECT_EQ(log.Count("no font 'NoSuchFont'"), 1);
}
