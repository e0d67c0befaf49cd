/*
 * Checks text from markup to mesh: parsed tags become per-character styles, the characters are
 * laid out into lines, and the lines become coloured glyph quads. The parsing tests call RichText
 * directly and need no engine. The layout tests go through TextFixture, whose fixed-width font
 * makes expected widths and heights plain arithmetic. The drawing tests drop that font for the
 * real default one, since they need a glyph atlas.
 */
#include <gtest/gtest.h>

#include <string>

#include "../CaseNames.h"
#include "UiTestSupport.h"
#include "engine/toolkit/BitmapFont.h"
#include "engine/toolkit/FontLibrary.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

// Keeps just the characters, dropping colour, size and bold. Each code is cut to one byte, so this
// suits ASCII input only.
std::string Visible(const std::vector<RichChar>& chars)
{
    std::string out;
    for (const RichChar& c : chars) {
        out.push_back(static_cast<char>(c.code));
    }
    return out;
}

struct MarkupCase {
    const char* what;
    const char* input;
    bool markup;
    const char* visible;
};

// A rejected opening tag leaves its closing tag with nothing to close, so both stay in the visible
// text, as the bad colour and the unknown tag show.
const MarkupCase MarkupCases[] = {
    {"plain", "Hello", true, "Hello"},
    {"colour tag", "<color=#ff0000>Red</color> text", true, "Red text"},
    {"colour with alpha", "<color=#00ff0080>G</color>", true, "G"},
    {"colour by name", "<color=yellow>Y</color>", true, "Y"},
    {"size tag", "a<size=50%>b</size>c", true, "abc"},
    {"bold tag", "<b>Bold</b>", true, "Bold"},
    {"nested tags", "<b><color=#fff>x</color></b>", true, "x"},
    {"bad colour shows literally", "<color=#zz0000>x</color>", true, "<color=#zz0000>x</color>"},
    {"unknown tag shows literally", "<blink>x</blink>", true, "<blink>x</blink>"},
    {"closing nothing shows literally", "x</b>", true, "x</b>"},
    {"bare angle brackets", "1 < 2 > 0", true, "1 < 2 > 0"},
    {"no markup keeps every tag", "<b>Evil</b><color=#f00>", false, "<b>Evil</b><color=#f00>"},
};

class MarkupTest : public testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupTest, ParsesTagsOrShowsThemLiterally)
{
    const MarkupCase& c = GetParam();
    EXPECT_EQ(Visible(RichText::Parse(c.input, c.markup)), c.visible) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkupTest, testing::ValuesIn(MarkupCases), engine_test::CaseNamed{});

// Tags yield no entries of their own, so the indices 0, 1 and 2 are a, b and c. The middle one
// carries all three nested styles, and c must be back at the defaults once they close.
TEST(RichTextTest, TagsGiveColourSizeAndBoldToTheirCharacters)
{
    const auto chars = RichText::Parse("a<color=#ff000080><size=200%><b>b</b></size></color>c", true);
    ASSERT_EQ(chars.size(), 3u);
    EXPECT_FALSE(chars[0].hasColor);
    EXPECT_FALSE(chars[0].bold);
    EXPECT_TRUE(chars[1].hasColor);
    // The alpha digits 80 are hexadecimal, hence 128.
    EXPECT_EQ(chars[1].color, Color::FromBytes(255, 0, 0, 128));
    EXPECT_FLOAT_EQ(chars[1].sizeScale, 2.0f);
    EXPECT_TRUE(chars[1].bold);
    EXPECT_FALSE(chars[2].hasColor);
    EXPECT_FLOAT_EQ(chars[2].sizeScale, 1.0f);
    EXPECT_FALSE(chars[2].bold);
}

// With the fixture's font a plain character is 0.6 of the font size wide and a line is as high as
// the font size: 6 by 10 at size 10. The expected numbers below follow from that.
class TextFixture : public testing::Test {
protected:
    // Puts the label at the centre of the fixture's canvas, because a null parent means the canvas
    // itself.
    Text* AddText(const std::string& content, Vec2 size, int fontSize = 10)
    {
        GameObject* o = f.AddRect("Label", nullptr, {0, 0}, size);
        auto* text = o->AddComponent<Text>();
        text->SetFontSize(fontSize);
        text->SetText(content);
        return text;
    }

    uitest::UiFixture f;
};

TEST_F(TextFixture, WrapsAtSpacesAndCountsLinesAfterAForcedLayout)
{
    // Six units per character at size 10: "hello world" is 66 wide, a 40-wide box holds 6 characters.
    Text* text = AddText("hello world again", {40, 100});
    text->rectTransform()->ForceRebuildLayout();
    EXPECT_EQ(text->lineCount(), 3);

    text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    // No second forced layout is made here: the line count has to follow the changed setting by
    // itself. Without wrapping, all 17 characters share one line.
    EXPECT_EQ(text->lineCount(), 1);

    text->SetText("one\ntwo");
    // A newline still breaks the line when wrapping is off.
    EXPECT_EQ(text->lineCount(), 2);
}

TEST_F(TextFixture, BreaksAWordWiderThanTheLine)
{
    Text* text = AddText("abcdefghij", {30, 100});
    // Ten characters need 60 units and the box takes five a line, so the word splits into two
    // halves.
    EXPECT_EQ(text->lineCount(), 2);
}

TEST_F(TextFixture, TruncatesLinesThatDoNotFitTheHeight)
{
    Text* text = AddText("aa bb cc dd", {12, 25});
    // Each word fills the 12-wide box, giving four lines. Two take 20 of the 25 units of height,
    // and a third would reach 30.
    EXPECT_EQ(text->lineCount(), 2);
    text->SetVerticalOverflow(Text::VerticalOverflow::Overflow);
    EXPECT_EQ(text->lineCount(), 4);
}

TEST_F(TextFixture, PreferredSizeMeasuresTheText)
{
    Text* text = AddText("abcd\nab", {12, 10});
    // The width is that of the longest line before wrapping, 4 * 6, even though the box is only 12
    // wide. The height below does depend on the box.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 24.0f);
    // Wrapped at the 12-wide box: "ab" "cd" "ab", 10 per line.
    EXPECT_FLOAT_EQ(text->preferredHeight(), 30.0f);
    text->SetFontSize(20);
    EXPECT_FLOAT_EQ(text->preferredWidth(), 48.0f);
}

TEST_F(TextFixture, TagsDoNotTakeSpaceButSizesDo)
{
    Text* text = AddText("<b>ab</b><size=200%>c</size>", {500, 100});
    text->SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
    // Bold adds one unit per character at this size; the doubled character advances 12.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 7 + 7 + 12);
    text->SetSupportRichText(false);
    // With markup off the tags are ordinary characters: all 28 count at the plain width, with no
    // bold or doubled size.
    EXPECT_FLOAT_EQ(text->preferredWidth(), 6.0f * 28);
}

struct BestFitCase {
    const char* what;
    const char* content;
    Vec2 box;
    int min;
    int max;
    int expected;
};

// The minimum is a floor, not a promise to fit: in the fourth case even one line at size 6 is
// higher than the 5-unit box, and 6 is still the answer.
const BestFitCase BestFitCases[] = {
    // One line of 5 characters: width 3 * size <= 60 and height size <= 40.
    {"limited by width", "abcde", {60, 40}, 4, 40, 20},
    {"limited by height", "ab", {600, 25}, 4, 40, 25},
    {"already fits at max", "a", {600, 600}, 4, 30, 30},
    {"nothing fits: min", "abcdefghijklmnop", {10, 5}, 6, 30, 6},
    // Wrapping: at 15, "aaa bbb" needs 2 lines of 27 wide (30 high); at 16, 2 lines are 32 high.
    {"wraps to fit", "aaa bbb", {30, 30}, 4, 40, 15},
};

// Takes the parameter through WithParamInterface because TextFixture already derives from
// testing::Test, and TestWithParam would bring in a second copy of that base.
class BestFitTest : public TextFixture, public testing::WithParamInterface<BestFitCase> {};

TEST_P(BestFitTest, PicksTheLargestSizeThatFits)
{
    const BestFitCase& c = GetParam();
    Text* text = AddText(c.content, c.box);
    text->SetResizeTextForBestFit(true);
    // The size 10 given by AddText does not cap the search: the first case grows to 20.
    text->SetResizeTextRange(c.min, c.max);
    EXPECT_EQ(text->resultingFontSize(), c.expected) << c.what;
    // The chosen size lays out without losing lines.
    if (c.expected > c.min) {
        // Skipped when the answer is the minimum, which may overflow the box. The small margin
        // absorbs float rounding.
        EXPECT_LE(text->layout().height, c.box.y + 1e-3f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BestFitTest, testing::ValuesIn(BestFitCases), engine_test::CaseNamed{});

TEST_F(TextFixture, BestFitFollowsTheRectangle)
{
    Text* text = AddText("abcde", {60, 40});
    text->SetResizeTextForBestFit(true);
    text->SetResizeTextRange(4, 40);
    EXPECT_EQ(text->resultingFontSize(), 20);
    // Narrower: three characters a line on two lines fit up to size 16.
    text->rectTransform()->SetSizeDelta({30, 40});
    // At 16 three characters take 28.8 of the 30 units and two lines take 32 of 40. At 17 three
    // would take 30.6, so only two fit a line, and the three lines would be 51 high.
    EXPECT_EQ(text->resultingFontSize(), 16);
}

TEST_F(TextFixture, AlignmentPlacesLinesInTheBox)
{
    Text* text = AddText("ab", {100, 50});
    text->SetAlignment(TextAnchor::MiddleCenter);
    const auto& placed = text->layout().chars;
    ASSERT_EQ(placed.size(), 2u);
    // Box -50..50 by -25..25; the 12-wide line starts at -6; the 10-high line sits centred, ascent 8.
    EXPECT_FLOAT_EQ(placed[0].x, -6.0f);
    EXPECT_FLOAT_EQ(placed[1].x, 0.0f);
    // The y axis points up, so the line's top is at 5 and the baseline lies one ascent below it.
    EXPECT_FLOAT_EQ(placed[0].baseline, 5.0f - 8.0f);
}

TEST(TextDrawTest, RealFontGivesGlyphQuadsInTagColours)
{
    uitest::UiFixture f;
    // Clears the fixture's fixed font so that the label falls back to the real default font, which
    // has an atlas to draw from.
    f.ui().SetDefaultFont(nullptr);
    GameObject* o = f.AddRect("Label", nullptr, {0, 0}, {400, 100});
    auto* text = o->AddComponent<Text>();
    text->SetFontSize(20);
    text->SetColor(Color(1, 1, 1, 0.5f));
    text->SetText("A<color=#00ff00>B</color>");
    ASSERT_NE(text->font(), nullptr);
    ASSERT_NE(text->mainTexture(), nullptr) << "default font atlas";
    const UiMesh& mesh = text->mesh();
    // Four vertices a character, so index 4 is the first corner of B.
    ASSERT_EQ(mesh.vertices.size(), 8u);
    EXPECT_EQ(mesh.vertices[0].color, Color(1, 1, 1, 0.5f));
    // A tag colour keeps the text's alpha, so fading the text fades tagged parts too.
    EXPECT_EQ(mesh.vertices[4].color, Color(0, 1, 0, 0.5f));
    EXPECT_LT(mesh.vertices[0].position.x, mesh.vertices[4].position.x);
}

// Canvas text and scene text use the same face at the same size: one font object, so one glyph atlas
// is rasterised and held, not two of the same name.
TEST(TextDrawTest, CanvasTextSharesTheSceneTextsDefaultFont)
{
    uitest::UiFixture f;
    f.ui().SetDefaultFont(nullptr);
    const std::shared_ptr<const UiFont> canvasFont = f.ui().DefaultFont();
    const std::shared_ptr<BitmapFont> sceneFont = f.engine().Service<FontLibrary>().Font();
    ASSERT_NE(canvasFont, nullptr);
    ASSERT_NE(sceneFont, nullptr);
    ASSERT_NE(sceneFont->texture(), nullptr);
    EXPECT_EQ(canvasFont->name(), sceneFont->name());
    // Equal names could still belong to two separately rasterised fonts. The same texture pointer
    // shows that there is a single atlas.
    EXPECT_EQ(canvasFont->texture(), sceneFont->texture().get());
}

} // namespace
