/*
 * Checks the table of item switches, the debug panel that flips them and the component that shows
 * objects according to one switch. The panel tests build the panel in a scene and step one frame
 * before they look at it, then judge the whole table through AllSwitches. The switches are static
 * values shared by panel, component and tests, so a test can write one directly and see the others
 * follow.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToggleButton.h"
#include "gameplay/ItemSwitchDebugCheck.h"

namespace tz {
namespace {

class ItemSwitchesTest : public RunFixture {
protected:
    // Stops at the first switch that differs. An empty table gives true for either state, which is
    // why the first test also checks the number of switches.
    static bool AllSwitches(bool state)
    {
        for (const ItemSwitches::Switch& entry : ItemSwitches::Switches()) {
            if (*entry.value != state) {
                return false;
            }
        }
        return true;
    }

    // The panel's button labelled `label`.
    engine::TappableItem* Button(const std::string& label)
    {
        // Items without a "Label" child are skipped, but a "Label" must carry a TextMesh because
        // it is read unchecked. Gives null when no label matches.
        for (engine::TappableItem* item : eng().FindObjectsOfType<engine::TappableItem>()) {
            engine::Transform* text = item->transform()->Find("Label");
            if (text != nullptr && text->gameObject()->GetComponent<engine::TextMesh>()->text() == label) {
                return item;
            }
        }
        return nullptr;
    }
};

TEST_F(ItemSwitchesTest, PanelStaysHiddenWhileTheDebugSwitchIsOff)
{
    Build("Panel", [] { GameplayScenes::BuildItemSwitches(); });
    driver->Step(1);
    EXPECT_FALSE(driver->Find("ItemSwitches")->activeSelf());
    EXPECT_EQ(ItemSwitches::instance.Get(), driver->Find("ItemSwitches")->GetComponent<ItemSwitches>());
    EXPECT_TRUE(AllSwitches(true));
    EXPECT_EQ(ItemSwitches::Switches().size(), 35u);
}

TEST_F(ItemSwitchesTest, AllOffAndAllOnReachEverySwitch)
{
    ItemSwitches::switchMenuEnabled = true;
    ItemSwitches::whaleBird = false; // the panel shows each switch's own state
    Build("Panel", [] { GameplayScenes::BuildItemSwitches(); });
    driver->Step(1);
    EXPECT_FALSE(ItemSwitches::whaleBird) << "building the panel changes no switch";
    EXPECT_EQ(eng().FindObjectsOfType<engine::ToggleButton>().size(), 35u + 1u)
        << "one toggle per switch and the menu";

    engine::TappableItem* allOff = Button("ALL OFF");
    engine::TappableItem* allOn = Button("ALL ON");
    ASSERT_NE(allOff, nullptr);
    ASSERT_NE(allOn, nullptr);
    // Raising the event stands in for a tap. Off goes first, so that ALL ON has to change the
    // switches instead of finding them on already.
    allOff->clicked.Raise(*allOff);
    EXPECT_TRUE(AllSwitches(false));
    allOn->clicked.Raise(*allOn);
    EXPECT_TRUE(AllSwitches(true));
}

TEST_F(ItemSwitchesTest, DebugCheckFollowsItsSwitch)
{
    Build("Check", [] {
        engine::Engine& e = engine::Engine::Current();
        engine::GameObject* shown = e.CreateObject("WhaleBirdThings");
        // Starts inactive, so being active after one frame shows that the check turned it on.
        shown->SetActive(false);
        auto* check = e.CreateObject("WhaleBirdCheck")->AddComponent<ItemSwitchDebugCheck>();
        check->switchToCheck = "WhaleBird";
        check->objectsToToggle.push_back(shown);

        engine::GameObject* unknown = e.CreateObject("EyeThings");
        unknown->SetActive(false);
        auto* eye = e.CreateObject("EyeCheck")->AddComponent<ItemSwitchDebugCheck>();
        eye->switchToCheck = "eye";
        eye->objectsToToggle.push_back(unknown);
    });
    driver->Step(1);
    EXPECT_TRUE(driver->Find("WhaleBirdThings")->activeSelf()) << "the name is matched in lower case";
    ItemSwitches::whaleBird = false;
    driver->Step(1);
    EXPECT_FALSE(driver->Find("WhaleBirdThings")->activeSelf());

    // Earlier frames have already logged the message, so the three new ones are counted from here.
    int before = LogCount("no item switch found for name eye");
    driver->Step(3);
    EXPECT_EQ(LogCount("no item switch found for name eye"), before + 3)
        << "an unknown name is logged every frame";
    EXPECT_FALSE(driver->Find("EyeThings")->activeSelf());
}

} // namespace
} // namespace tz
