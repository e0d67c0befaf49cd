/*
 * Plays scripted taps and drags against canvases and checks which elements hear of them and in
 * what order. The fixture's pointer takes the gesture and RunScript then plays it, so results can
 * be read only after that call. A raycast finds the topmost graphic, and the event goes to a
 * handler on it or on one of its parents. Buttons made by AddButton write their names to clicks,
 * while a Recorder writes the events it handles to a log owned by the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "../CaseNames.h"
#include "UiTestSupport.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

// Writes every pointer event it gets into a shared log as "name:event".
class Recorder : public Component,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    // Keeps a reference to the caller's vector, which therefore has to live until the last event
    // has been delivered.
    Recorder(std::vector<std::string>& target, std::string label) : log(target), name(std::move(label)) {}
    void OnPointerDown(PointerEventData&) override { log.push_back(name + ":down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back(name + ":up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back(name + ":click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back(name + ":begin"); }
    void OnDrag(PointerEventData&) override { log.push_back(name + ":drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back(name + ":end"); }

private:
    std::vector<std::string>& log;
    std::string name;
};

class EventSystemTest : public testing::Test {
protected:
    // An image with a button that counts its clicks; centre at screen (400 + x, 300 + y).
    Button* AddButton(const std::string& name, GameObject* parent, Vec2 position = {0, 0},
                      Vec2 size = {100, 50})
    {
        GameObject* o = f.AddRect(name, parent, position, size);
        // The image is what a raycast hits. OverlapTest clears its raycastTarget flag to let a
        // touch through to the button below.
        o->AddComponent<Image>();
        auto* button = o->AddComponent<Button>();
        button->onClick.Add([this, name] { clicks.push_back(name); });
        return button;
    }

    void Tap(Vec2 screen)
    {
        f.pointer.Tap(screen);
        f.RunScript();
    }

    uitest::UiFixture f;
    std::vector<std::string> clicks;
};

struct OverlapCase {
    const char* what;
    bool topInteractable;
    bool topRaycastTarget;
    std::vector<std::string> expected;
};

class OverlapTest : public EventSystemTest, public testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, AClickReachesOnlyTheTopmostTarget)
{
    const OverlapCase& c = GetParam();
    AddButton("Bottom", nullptr);
    Button* top = AddButton("Top", nullptr);
    // The two switches differ in where the touch stops. A button that is not interactable is still
    // hit and uses up the click, so clicks stays empty; an image that is no raycast target is
    // passed over, and Bottom gets the click.
    top->SetInteractable(c.topInteractable);
    top->GetComponent<Image>()->raycastTarget = c.topRaycastTarget;

    Tap({400, 300});

    EXPECT_EQ(clicks, c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    testing::Values(OverlapCase{"the later sibling is on top", true, true, {"Top"}},
                    OverlapCase{"a top button that is not interactable swallows the click", false, true, {}},
                    OverlapCase{
                        "a top graphic that is no raycast target lets it through", true, false, {"Bottom"}}),
    engine_test::CaseNamed{});

TEST_F(EventSystemTest, ATapOutsideEveryElementClicksNothing)
{
    AddButton("Button", nullptr);
    // The button covers x 350 to 450 and y 275 to 325, so this point misses it; (420, 310) below
    // is off centre but inside.
    Tap({100, 100});
    EXPECT_TRUE(clicks.empty());
    Tap({420, 310});
    EXPECT_EQ(clicks, std::vector<std::string>{"Button"});
}

TEST_F(EventSystemTest, ACanvasGroupThatIsNotInteractableStopsItsButtons)
{
    GameObject* panel = f.AddRect("Panel", nullptr, {0, 0}, {400, 400});
    auto* group = panel->AddComponent<CanvasGroup>();
    GameObject* inner = f.AddRect("Inner", panel, {0, 0}, {300, 300});
    Button* button = AddButton("Button", inner);
    // Covers x 650 to 750, clear of the panel, which ends at 600.
    AddButton("Outside", nullptr, {300, 0});

    group->interactable = false;
    // The group sits two levels above the button, so the answer has to come from climbing the
    // parents.
    EXPECT_FALSE(button->IsInteractable());
    Tap({400, 300});
    Tap({700, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"Outside"}) << "only the button outside the group clicks";

    // A nested group that ignores its parents starts the chain afresh.
    auto* own = inner->AddComponent<CanvasGroup>();
    own->ignoreParentGroups = true;
    EXPECT_TRUE(button->IsInteractable());
    // Put back before the last tap, so that tap succeeds because the outer group is interactable
    // again and not because the inner one cuts it off.
    own->ignoreParentGroups = false;

    group->interactable = true;
    Tap({400, 300});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Outside", "Button"}));
}

TEST_F(EventSystemTest, AGroupThatDoesNotBlockRaycastsLetsTouchesThrough)
{
    AddButton("Below", nullptr);
    GameObject* overlay = f.AddRect("Overlay", nullptr, {0, 0}, {800, 600});
    overlay->AddComponent<Image>();
    auto* group = overlay->AddComponent<CanvasGroup>();

    Tap({400, 300});
    EXPECT_TRUE(clicks.empty()) << "the overlay blocks";

    group->blocksRaycasts = false;
    Tap({400, 300});
    EXPECT_EQ(clicks, std::vector<std::string>{"Below"});
}

TEST_F(EventSystemTest, TheCanvasWithTheHigherSortingOrderIsOnTopAndARaycasterCanBeSwitchedOff)
{
    AddButton("Low", nullptr);
    GameObject* popupCanvas = f.engine().CreateObject("Popup");
    auto* popup = popupCanvas->AddComponent<Canvas>();
    auto* popupRaycaster = popupCanvas->AddComponent<GraphicRaycaster>();
    AddButton("High", popupCanvas);

    // Four taps give three clicks. Order 5 puts High on top, and -5 puts it under the fixture's
    // canvas, so Low is hit. Back at 5 but with its raycaster off, the popup is invisible to
    // touches and Low is hit again. With both raycasters off the last tap adds nothing.
    popup->SetSortingOrder(5);
    Tap({400, 300});
    popup->SetSortingOrder(-5);
    Tap({400, 300});
    popup->SetSortingOrder(5);
    popupRaycaster->SetEnabled(false);
    Tap({400, 300});
    f.raycaster->SetEnabled(false);
    Tap({400, 300});

    EXPECT_EQ(clicks, (std::vector<std::string>{"High", "Low", "Low"}));
}

TEST_F(EventSystemTest, PointerEventsArriveInOrder)
{
    std::vector<std::string> log;
    GameObject* item = f.AddRect("Item", nullptr, {0, 0}, {200, 200});
    item->AddComponent<Image>();
    item->AddComponent<Recorder>(log, "item");

    f.pointer.Tap({400, 300});
    f.RunScript();
    EXPECT_EQ(log, (std::vector<std::string>{"item:down", "item:up", "item:click"}));

    log.clear();
    // Three moves over 60 pixels. The first already passes the threshold, so begin comes before
    // three drags; on release, up comes before end.
    f.pointer.Drag({400, 300}, {400, 360}, 3);
    f.RunScript();
    EXPECT_EQ(log, (std::vector<std::string>{"item:down", "item:begin", "item:drag", "item:drag", "item:drag",
                                             "item:up", "item:end"}))
        << "a drag that moved past the threshold is no click";
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerUpTheParents)
{
    std::vector<std::string> log;
    GameObject* list = f.AddRect("List", nullptr, {0, 0}, {300, 300});
    list->AddComponent<Recorder>(log, "list");
    Button* button = AddButton("Row", list);

    // The button takes the press; the drag goes to the list, and the button lets go without a click.
    f.pointer.Drag({400, 300}, {400, 380}, 4);
    f.RunScript();
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(clicks.empty());
    ASSERT_FALSE(log.empty());
    // The list handles presses too, but the button is nearer and takes them, so no list:down comes
    // first. The list has no image of its own and is reached through the row's.
    EXPECT_EQ(log.front(), "list:begin");
    EXPECT_EQ(log.back(), "list:end");
}

TEST_F(EventSystemTest, AThrowingListenerIsLoggedAndTouchesGoOn)
{
    Button* button = AddButton("Faulty", nullptr);
    // Added after the listener from AddButton, which has recorded the click by the time this one
    // throws. Hence two taps still give two entries in clicks.
    button->onClick.Add([] { throw std::runtime_error("boom"); });
    LogCapture capture;
    Tap({400, 300});
    EXPECT_TRUE(capture.Contains("Button.OnPointerClick failed: boom"));
    EXPECT_FALSE(button->isPressed());
    Tap({400, 300});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(EventSystemTest, OnlyOneEventSystemHandlesTouches)
{
    AddButton("Button", nullptr);
    // Has to exist before the second event system is added, because the warning is looked for
    // right after that.
    LogCapture capture;
    GameObject* second = f.engine().CreateObject("SecondEventSystem");
    auto* extra = second->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), f.eventSystem);
    EXPECT_TRUE(capture.Contains("More than one event system"));
    EXPECT_EQ(f.engine().FindObjectsOfType<EventSystem>().size(), 2u);

    Tap({400, 300});
    EXPECT_EQ(clicks.size(), 1u) << "one click, not one per event system";

    // The second system stayed registered while it was passive. Once the step has carried out the
    // destruction it becomes current, and taps work again.
    f.engine().Destroy(f.eventSystemObject);
    f.driver.Step();
    EXPECT_EQ(EventSystem::current(), extra);
    Tap({400, 300});
    EXPECT_EQ(clicks.size(), 2u);
}

} // namespace
