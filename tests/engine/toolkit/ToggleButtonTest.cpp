/*
 * Drives one toggle button with simulated touches and direct SetOn calls, and checks that its
 * state, its two state objects and its change event agree afterwards. Touches enter through the
 * engine's TapDispatcher as screen points, and a listener added during set-up writes each change
 * it hears to the journal. A test clears the journal before an action, so what it then holds was
 * raised by that action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestScene.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToggleButton.h"

using namespace engine;

namespace {

// A 1x1 toggle at the centre with "On" and "Off" child objects; its changes go to the journal.
class ToggleButtonTest : public testing::Test, public ToolkitTestScene {
protected:
    void SetUp() override
    {
        object = driver.engine().CreateObject("Toggle");
        object->AddComponent<TapCollider>()->size = Vec2(1, 1);
        object->AddComponent<TappableItem>();
        toggle = object->AddComponent<ToggleButton>();
        onObject = driver.engine().CreateObject("On");
        offObject = driver.engine().CreateObject("Off");
        onObject->transform()->SetParent(object->transform());
        offObject->transform()->SetParent(object->transform());
        toggle->onStateObject = onObject;
        toggle->offStateObject = offObject;
        toggle->toggled.Add([this](ToggleButton& t) { journal.push_back(t.IsOn() ? "on" : "off"); });
        driver.Step(1);
    }

    // Maps world x to a screen pixel: the centre is pixel 100 and one unit is 50 pixels, so 0
    // gives 100 and 1.5 gives 175. The toggle is one unit wide and covers pixels 75 to 125, so 175
    // misses it. Touch down and up share one point, with no frame between them.
    void Click(float worldX = 0)
    {
        TapDispatcher& taps = driver.engine().Service<TapDispatcher>();
        taps.TouchDown(0, Vec2(100 + worldX * 50, 50));
        taps.TouchUp(0, Vec2(100 + worldX * 50, 50));
    }

    GameObject* object = nullptr;
    GameObject* onObject = nullptr;
    GameObject* offObject = nullptr;
    ToggleButton* toggle = nullptr;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(ToggleButtonTest, EveryChangeRaisesOnceAndShowsItsStateObject)
{
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_FALSE(onObject->activeSelf());
    EXPECT_TRUE(offObject->activeSelf());
    struct Step {
        const char* what;
        std::function<void()> act;
        bool on;
        std::vector<std::string> raised;
    };
    // The steps share one toggle and run in order, each starting from the state the one before
    // left. Setting it on right after the first click therefore expects no event, and setting it
    // off twice expects a single "off".
    const std::vector<Step> steps = {
        {"click turns on", [&] { Click(); }, true, {"on"}},
        {"set to the same state", [&] { toggle->SetOn(true); }, true, {}},
        {"click turns off", [&] { Click(); }, false, {"off"}},
        {"set on", [&] { toggle->SetOn(true); }, true, {"on"}},
        {"set off twice", [&] { toggle->SetOn(false), toggle->SetOn(false); }, false, {"off"}},
        {"tap beside it", [&] { Click(1.5f); }, false, {}},
    };
    for (const Step& s : steps) {
        journal.clear();
        s.act();
        EXPECT_EQ(toggle->IsOn(), s.on) << s.what;
        EXPECT_EQ(journal, s.raised) << s.what;
        EXPECT_EQ(onObject->activeSelf(), s.on) << s.what;
        EXPECT_EQ(offObject->activeSelf(), !s.on) << s.what;
    }
}

TEST_F(ToggleButtonTest, ADisabledToggleOrItemIgnoresClicksAndACopyStartsWithoutSubscribers)
{
    // The toggle and its tappable item are disabled in turn, each restored before the next, so
    // each is shown to block the click by itself. The last click proves that input gets through
    // again and leaves the toggle on for the copy to inherit.
    toggle->SetEnabled(false);
    Click();
    EXPECT_FALSE(toggle->IsOn());
    toggle->SetEnabled(true);
    object->GetComponent<TappableItem>()->SetEnabled(false);
    Click();
    EXPECT_FALSE(toggle->IsOn());
    object->GetComponent<TappableItem>()->SetEnabled(true);
    Click();
    EXPECT_TRUE(toggle->IsOn());

    // A copy keeps the state and flips on its own clicks, without the original's listeners.
    GameObject* copy = driver.engine().Instantiate(*object);
    // Puts the copy over x = 1 to 2, clear of the original's -0.5 to 0.5, so the tap at 1.5 can
    // reach just one of them.
    copy->transform()->SetPosition(Vec3(1.5f, 0, 0));
    driver.Step(1);
    auto* copied = copy->GetComponent<ToggleButton>();
    EXPECT_TRUE(copied->IsOn());
    journal.clear();
    Click(1.5f);
    EXPECT_FALSE(copied->IsOn());
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(journal.empty());
    // Its state objects are its own children.
    EXPECT_EQ(copied->onStateObject.Get()->parent(), copy);
    // The copy is now off and the original still on, so their off objects must differ in
    // visibility.
    EXPECT_TRUE(copied->offStateObject.Get()->activeSelf());
    EXPECT_FALSE(offObject->activeSelf());
}
