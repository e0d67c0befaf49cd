/*
 * Drives touch input through the dispatcher and checks which items report a press, a release or a
 * click. The fixture builds 1x1 colliders in a scene, and each item's handlers append "name.down",
 * "name.up" or "name.click" to one shared journal. A test places shapes, sends touches at pixels
 * worked out from world x, then compares the journal with the expected order. The journal keeps
 * growing within a test, so a test that taps again after events were recorded clears it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolkitTestScene.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/UICamera.h"

using namespace engine;

namespace {

class TappableItemTest : public testing::Test, public ToolkitTestScene {
protected:
    // A 1x1 item (or a bare blocker) centred at x, y with depth z; its events go to the journal.
    GameObject* AddShape(const std::string& name, float x, float z, bool item)
    {
        GameObject* object = driver.engine().CreateObject(name);
        // y stays 0 because Screen always aims at pixel row 50, the row that shows world y 0.
        object->transform()->SetPosition(Vec3(x, 0, z));
        object->AddComponent<TapCollider>()->size = Vec2(1, 1);
        if (item) {
            auto* tappable = object->AddComponent<TappableItem>();
            // The name is captured by value since the handlers run after the reference parameter's
            // lifetime may have ended.
            tappable->pressed.Add([this, name](TappableItem&) { journal.push_back(name + ".down"); });
            tappable->released.Add([this, name](TappableItem&) { journal.push_back(name + ".up"); });
            tappable->clicked.Add([this, name](TappableItem&) { journal.push_back(name + ".click"); });
        }
        return object;
    }

    TapDispatcher& taps() { return driver.engine().Service<TapDispatcher>(); }

    // Screen pixel of a world point with this camera (x -2..2 over 200 pixels).
    static Vec2 Screen(float worldX) { return Vec2(100 + worldX * 50, 50); }

    void Tap(float worldX, float upWorldX)
    {
        // Both calls use finger 0 with no engine step between them, so the events checked after a
        // tap must be raised inside these calls.
        taps().TouchDown(0, Screen(worldX));
        taps().TouchUp(0, Screen(upWorldX));
    }

    std::vector<std::string> journal;
};

} // namespace

TEST_F(TappableItemTest, OverlappingItemsTheNearestGetsTheWholeTap)
{
    // Far is created last, so neither order of creation nor of registration picks the winner.
    AddShape("Near", 0.3f, -1, true);
    AddShape("Far", 0, 2, true);
    // x 0.1 lies in both Near (-0.2 to 0.8) and Far (-0.5 to 0.5), so depth decides: z -1 beats z
    // 2.
    Tap(0.1f, 0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Near.down", "Near.up", "Near.click"}));
    journal.clear();
    Tap(-0.4f, -0.4f); // only Far there
    EXPECT_EQ(journal, (std::vector<std::string>{"Far.down", "Far.up", "Far.click"}));
}

TEST_F(TappableItemTest, ReleaseAwayFromTheItemGivesNoClick)
{
    AddShape("Button", 0, 0, true);
    // The button ends at x 0.5, so a release at 1.5 misses it; the pressed item still hears the
    // release, but without a click.
    Tap(0, 1.5f);
    EXPECT_EQ(journal, (std::vector<std::string>{"Button.down", "Button.up"}));
}

TEST_F(TappableItemTest, BlockerInFrontSwallowsButOneBehindDoesNot)
{
    AddShape("Button", 0, 0, true);
    GameObject* blocker = AddShape("Blocker", 0, -50, false);
    Tap(0, 0);
    EXPECT_TRUE(journal.empty());
    // Moving from z -50 to 10 puts the blocker behind the button at z 0.
    blocker->transform()->SetPosition(Vec3(0, 0, 10));
    Tap(0, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"Button.down", "Button.up", "Button.click"}));
}

TEST_F(TappableItemTest, ItemsNeedAnEnabledColliderActiveObjectAndTheGlobalSwitch)
{
    GameObject* button = AddShape("Button", 0, 0, true);
    struct Case {
        const char* what;
        std::function<void()> off;
        std::function<void()> on;
    };
    const std::vector<Case> cases = {
        {"global switch", [&] { taps().SetInputEnabled(false); }, [&] { taps().SetInputEnabled(true); }},
        {"collider disabled", [&] { button->GetComponent<TapCollider>()->SetEnabled(false); },
         [&] { button->GetComponent<TapCollider>()->SetEnabled(true); }},
        {"item disabled", [&] { button->GetComponent<TappableItem>()->SetEnabled(false); },
         [&] { button->GetComponent<TappableItem>()->SetEnabled(true); }},
        {"object inactive", [&] { button->SetActive(false); }, [&] { button->SetActive(true); }},
    };
    for (const Case& c : cases) {
        journal.clear();
        c.off();
        Tap(0, 0);
        EXPECT_TRUE(journal.empty()) << c.what;
        c.on();
        // The second tap shows the switch alone caused the silence, and that the next case starts
        // with everything on again.
        Tap(0, 0);
        EXPECT_EQ(journal.size(), 3u) << c.what;
    }
    // Switching input off while the finger is down silences the release too.
    journal.clear();
    taps().TouchDown(0, Screen(0));
    taps().SetInputEnabled(false);
    taps().TouchUp(0, Screen(0));
    EXPECT_EQ(journal, (std::vector<std::string>{"Button.down"}));
    EXPECT_FALSE(button->GetComponent<TappableItem>()->IsPressed());
}

TEST_F(TappableItemTest, OnlyMarkedUICamerasAreTestedAndTopCameraDecides)
{
    AddShape("World", 0, 0, true);
    GameObject* uiObject = driver.engine().CreateObject("UI");
    // Centred on x 100, this camera shows that point at the same middle pixel where the world
    // camera shows x 0, so Tap(0, 0) aims at both places.
    uiObject->transform()->SetPosition(Vec3(100, 0, 0));
    auto* ui = uiObject->AddComponent<Camera>();
    ui->SetOrthographicSize(1.0f);
    ui->SetDepth(10);
    ui->SetClear(CameraClear::Nothing);
    uiObject->AddComponent<UICamera>();
    // With a UI camera marked, the world camera no longer takes part.
    Tap(0, 0);
    EXPECT_TRUE(journal.empty());
    GameObject* uiButton = AddShape("UIButton", 100, 0, true);
    Tap(0, 0);
    EXPECT_EQ(journal.front(), "UIButton.down");
    (void)uiButton;
}

TEST_F(TappableItemTest, ItemDestroyedWhileHeldIsForgotten)
{
    GameObject* button = AddShape("Button", 0, 0, true);
    taps().TouchDown(0, Screen(0));
    driver.engine().Destroy(button);
    // A step runs between the destruction and the release, so the touch ends with its item already
    // gone and adds no "Button.up".
    driver.Step(1);
    taps().TouchUp(0, Screen(0));
    EXPECT_EQ(journal, (std::vector<std::string>{"Button.down"}));
}
