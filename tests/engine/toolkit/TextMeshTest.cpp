#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../CaseNames.h"
#include "ToolkitTestScene.h"
#include "engine/toolkit/BitmapFont.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/toolkit/TextMesh.h"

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
