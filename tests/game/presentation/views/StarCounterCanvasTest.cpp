/*
 * Checks the star counter when its number is drawn by a canvas text instead of a world text. The
 * fixture fixes the font, so text sizes can be worked out by hand, and supplies the shadow
 * rectangle through a static hook on the counter. The tests then set a number and read back the
 * text, the two rectangles and the stored value.
 */
#include "ViewsFixture.h"

#include "StarCounterTexts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "support/FixedFont.h"

namespace tz {
namespace {

// A star counter on a canvas: the number in a canvas text with a shadow rectangle beside it.
class StarCounterCanvasTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        auto& ui = Eng().Service<engine::UiService>();
        ui.SetScreenSize({800, 600});
        ui.SetDefaultFont(std::make_shared<FixedFont>());
        engine::GameObject* canvasObject = Make("Canvas");
        canvasObject->AddComponent<engine::Canvas>();
        engine::GameObject* object = Make("StarCounter", canvasObject);
        label = Make("Stars", object)->AddComponent<engine::Text>();
        label->SetFontSize(10);
        // Overflow keeps a long number on one line; wrapping would change the height the size test
        // expects.
        label->SetHorizontalOverflow(engine::Text::HorizontalOverflow::Overflow);
        shadowRect = Make("Shadow", object)->AddComponent<engine::RectTransform>();
        // The lambda reads the fixture's member when it is called, so the counter receives the
        // rectangle made just above.
        StarCounterPlus::findTextShadow = [this](engine::Text&) { return shadowRect; };
        counter = object->AddComponent<StarCounterPlus>();
        counter->starTextUI = label;
        // Turns on the resizing of the rectangles to the text, which the size test depends on.
        counter->updateTextWidth = true;
        driver->Step(1);
    }

    engine::Text* label = nullptr;
    engine::RectTransform* shadowRect = nullptr;
    StarCounterPlus* counter = nullptr;
};

TEST_F(StarCounterCanvasTest, CanvasTextIsSetAndItsRectanglesFitTheText)
{
    counter->SetStarDisplay(1234567);
    EXPECT_EQ(label->text(), "1,234,567");
    // Nine characters of 6 pixels on one 10-pixel line.
    const engine::Vec2 expected(54, 10);
    // The commas count as characters too: 9 * 6 = 54 wide. The shadow has no text of its own and
    // takes the label's size.
    EXPECT_NEAR(label->rectTransform()->sizeDelta().x, expected.x, 1e-3f);
    EXPECT_NEAR(label->rectTransform()->sizeDelta().y, expected.y, 1e-3f);
    EXPECT_NEAR(shadowRect->sizeDelta().x, expected.x, 1e-3f);
    EXPECT_NEAR(shadowRect->sizeDelta().y, expected.y, 1e-3f);
}

TEST_F(StarCounterCanvasTest, WorldTextWinsOverTheCanvasText)
{
    label->SetText("before");
    engine::TextMesh* world = AddWorldText(Make("WorldStars"));
    // With both texts assigned the counter writes to the world text alone, so the label must still
    // read "before".
    counter->starText = world;
    counter->SetStarDisplay(42000);
    EXPECT_EQ(WorldTextOf(world), "42,000");
    EXPECT_EQ(label->text(), "before");
    EXPECT_EQ(counter->displayValue, 42000);
}

} // namespace
} // namespace tz
