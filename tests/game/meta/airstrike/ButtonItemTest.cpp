/*
 * Drives a pressable item with scripted touches and counts the down, up and click events it
 * raises. One group of cases switches off the item's button, its own canvas group or the group
 * above it, and compares the item's answers with the events that really arrive. The other test
 * puts the item in a scrolling list and drags from it, where the press counts but the list takes
 * the movement. In both, touches are queued on the pointer first and played by RunScript.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestSupport.h"
#include "meta/ButtonItem.h"

namespace tz {
namespace {

// The canvas UI's test screen (800x600, one canvas at scale 1, an event system, scripted touches) with
// counters of a button item's events.
class ButtonItemFixture : public ::testing::Test {
protected:
    engine::GameObject* Rect(const char* name, engine::GameObject* parent, engine::Vec2 size)
    {
        return ui.AddRect(name, parent, {}, size);
    }

    // Counts the item's events and checks each carries the item's rectangle.
    void Listen(ButtonItem& item)
    {
        // The handlers keep references to the item and to this fixture's counters, so both must
        // still exist when an event is raised.
        item.OnDown.Add([this, &item](engine::RectTransform* r) { Count(item, r, downs); });
        item.OnUp.Add([this, &item](engine::RectTransform* r) { Count(item, r, ups); });
        item.OnClick.Add([this, &item](engine::RectTransform* r) { Count(item, r, clicks); });
    }
    void Count(ButtonItem& item, engine::RectTransform* rect, int& counter)
    {
        // A wrong rectangle fails the test but is still counted, so the totals remain meaningful.
        EXPECT_EQ(rect, item.GetComponent<engine::RectTransform>());
        ++counter;
    }

    uitest::UiFixture ui;
    // Must stay below ui: members are initialised in the order they are declared, and this one
    // reads ui.
    engine::GameObject* canvas = ui.canvasObject;
    int downs = 0;
    int ups = 0;
    int clicks = 0;
};

// One setup of the switches and whether events are expected. buttonOn is passed to SetInteractable
// even when hasButton is false, and raises holds when both groups are on and the button, if there
// is one, is on too.
struct GuardCase {
    const char* name;
    bool hasButton;
    bool buttonOn;
    bool itemGroupOn;
    bool parentGroupOn;
    bool raises;
};

class ButtonItemGuardTest : public ButtonItemFixture, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ButtonItemGuardTest, PressReleaseAndClickOnlyWhileTheItemAndEveryGroupAboveTakeInput)
{
    const GuardCase& c = GetParam();
    engine::GameObject* panel = Rect("Panel", canvas, {400, 400});
    panel->AddComponent<engine::CanvasGroup>()->interactable = c.parentGroupOn;
    engine::GameObject* lever = Rect("Lever", panel, {200, 200});
    lever->AddComponent<engine::Image>();
    lever->AddComponent<engine::CanvasGroup>()->interactable = c.itemGroupOn;
    if (c.hasButton) {
        lever->AddComponent<engine::Button>();
    }
    auto* item = lever->AddComponent<ButtonItem>();
    item->SetInteractable(c.buttonOn);
    Listen(*item);
    ui.driver.Step();

    // Without a button interactable() is false even after being set to true, yet the item may
    // still raise events. In NoButtonAndGroupsOn this line expects false while
    // GetButtonInteractable() expects true, and the tap gives one event of each kind.
    EXPECT_EQ(item->interactable(), c.hasButton && c.buttonOn);
    EXPECT_EQ(item->CheckGroupInteractable(), c.itemGroupOn && c.parentGroupOn);
    EXPECT_EQ(item->GetButtonInteractable(), c.raises);
    // The middle of the 800x600 screen, which is also the middle of the 200x200 lever.
    ui.pointer.Tap({400, 300});
    ui.RunScript();
    const int expected = c.raises ? 1 : 0;
    EXPECT_EQ(downs, expected);
    EXPECT_EQ(ups, expected);
    EXPECT_EQ(clicks, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Guards, ButtonItemGuardTest,
    ::testing::Values(GuardCase{"AllTakeInput", true, true, true, true, true},
                      GuardCase{"OwnButtonOff", true, false, true, true, false},
                      GuardCase{"GroupOnTheItemOff", true, true, false, true, false},
                      GuardCase{"ParentGroupOffWithTheButtonOn", true, true, true, false, false},
                      GuardCase{"NoButtonAndGroupsOn", false, true, true, true, true},
                      GuardCase{"NoButtonUnderAGroupThatIsOff", false, true, true, false, false}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

class ButtonItemTest : public ButtonItemFixture {};

TEST_F(ButtonItemTest, ADragStartingOnTheItemScrollsItsList)
{
    // A 400x300 list in the middle of the screen; its 1200-unit content hangs from the top, with the
    // item as its first row (screen y 340..440).
    engine::GameObject* list = Rect("List", canvas, {400, 300});
    list->AddComponent<engine::Image>();
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // With inertia the content could glide on after the release, and the distance checked below
    // would not be fixed.
    scroll->inertia = false;
    engine::GameObject* content = Rect("Content", list, {400, 1200});
    auto* contentRect = content->GetComponent<engine::RectTransform>();
    // Anchor and pivot both sit at the top edge, so the content's y starts at 0 and grows by the
    // distance it is scrolled up.
    contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect->SetPivot({0.5f, 1});
    contentRect->SetAnchoredPosition({0, 0});
    scroll->content = contentRect;
    engine::GameObject* row = Rect("Row", content, {400, 100});
    auto* rowRect = row->GetComponent<engine::RectTransform>();
    rowRect->SetAnchors({0.5f, 1}, {0.5f, 1});
    rowRect->SetPivot({0.5f, 1});
    rowRect->SetAnchoredPosition({0, -10});
    row->AddComponent<engine::Image>();
    row->AddComponent<engine::Button>();
    auto* item = row->AddComponent<ButtonItem>();
    Listen(*item);
    ui.driver.Step();
    // Nothing in the test sets this: the item finds the list itself, two levels up, past the
    // content.
    ASSERT_EQ(item->ScrollRectParent.Get(), scroll);

    // Starts in the middle of the row and moves 150 pixels up in ten steps of 15. The first step
    // is not scrolled, which leaves 150 - 15 = 135, well within the 1200 - 300 = 900 units the
    // list can scroll.
    ui.pointer.Drag({400, 390}, {400, 540}, 10);
    ui.RunScript();
    // The list follows the finger from where the drag began, one 15-pixel step past the press.
    EXPECT_NEAR(contentRect->anchoredPosition().y, 135.0f, 1.0f) << "the content followed the finger up";
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(clicks, 0) << "a drag is no click";
}

} // namespace
} // namespace tz
