/*
 * Checks how touches on an item are passed on to the items named by its parentItem link. The
 * fixture stacks a small item before a large one and writes their down, drag, up and click events
 * to one journal, so comparing the journal checks both who heard a touch and in what order. The
 * tests cover drags, disabled, looping and destroyed parents, and the link in a copied hierarchy.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ToolkitTestScene.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TappableItem.h"

using namespace engine;

namespace {

// A 4x2 background item ("Shelf") behind a 1x1 child item ("Poster") at the centre; every event of both
// goes to the journal, drags with the world x of the touch.
class ParentItemTest : public testing::Test, public ToolkitTestScene {
protected:
    void SetUp() override
    {
        // The shelf comes first because the poster links to it; its larger z puts it behind, so a
        // touch at the centre lands on the poster.
        shelf = AddItem("Shelf", nullptr, Vec2(4, 2), 1);
        poster = AddItem("Poster", shelf, Vec2(1, 1), 0);
    }

    TappableItem* AddItem(const std::string& name, TappableItem* parentItem, Vec2 size, float z)
    {
        GameObject* object = driver.engine().CreateObject(name);
        object->transform()->SetPosition(Vec3(0, 0, z));
        object->AddComponent<TapCollider>()->size = size;
        auto* item = object->AddComponent<TappableItem>();
        // Only this link joins the two items; their transforms stay separate, so destroying the
        // shelf later leaves the poster alive.
        item->parentItem = parentItem;
        item->pressed.Add([this, name](TappableItem&) { journal.push_back(name + ".down"); });
        item->released.Add([this, name](TappableItem&) { journal.push_back(name + ".up"); });
        item->clicked.Add([this, name](TappableItem&) { journal.push_back(name + ".click"); });
        item->dragged.Add([this, name](TappableItem& i) {
            // Tenths rounded to a whole number keep float error out of the text: a touch at x 0.2
            // gives "drag 2".
            journal.push_back(name + ".drag " + std::to_string(std::lround(i.TouchWorldPosition().x * 10)));
        });
        return item;
    }

    TapDispatcher& taps() { return driver.engine().Service<TapDispatcher>(); }
    // World y stays 0, the middle row of both items; x 1.5 becomes pixel 175.
    static Vec2 Screen(float worldX) { return Vec2(100 + worldX * 50, 50); }

    TappableItem* shelf = nullptr;
    TappableItem* poster = nullptr;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(ParentItemTest, ADragOnAChildReachesItsParentWhichIsNotClicked)
{
    taps().TouchDown(0, Screen(0));
    EXPECT_TRUE(poster->IsPressed());
    EXPECT_TRUE(shelf->IsPressed());
    taps().TouchMove(0, Screen(0.2f));
    taps().TouchMove(0, Screen(0.2f)); // no movement, no drag
    taps().TouchMove(0, Screen(0.4f));
    // The touch ends at 0.4, within the poster's half width of 0.5, so the poster is clicked
    // despite the drag. The shelf gets its up but no click, since the touch began on its child.
    taps().TouchUp(0, Screen(0.4f));
    EXPECT_EQ(journal, (std::vector<std::string>{"Poster.down", "Shelf.down", "Poster.drag 2", "Shelf.drag 2",
                                                 "Poster.drag 4", "Shelf.drag 4", "Poster.up", "Poster.click",
                                                 "Shelf.up"}));
    EXPECT_FALSE(poster->IsPressed());
    EXPECT_FALSE(shelf->IsPressed());

    // A touch on the shelf alone involves the shelf only, clicks included.
    journal.clear();
    // At 1.5 the touch is past the poster's edge but within the shelf's half width of 2.
    taps().TouchDown(0, Screen(1.5f));
    taps().TouchMove(0, Screen(1.2f));
    taps().TouchUp(0, Screen(1.2f));
    EXPECT_EQ(journal, (std::vector<std::string>{"Shelf.down", "Shelf.drag 12", "Shelf.up", "Shelf.click"}));
}

TEST_F(ParentItemTest, ParentChainsSkipDisabledParentsAndSurviveLoopsAndDestruction)
{
    // Grandparent above the shelf; the shelf disabled is passed over, the grandparent still hears.
    TappableItem* stage = AddItem("Stage", nullptr, Vec2(0.1f, 0.1f), 5);
    // Out in the corner the stage is not under the touches at the centre, so it can hear them only
    // through the parent links.
    stage->transform()->SetPosition(Vec3(1.9f, 0.9f, 5));
    shelf->parentItem = stage;
    shelf->SetEnabled(false);
    taps().TouchDown(0, Screen(0));
    taps().TouchUp(0, Screen(0));
    EXPECT_EQ(journal, (std::vector<std::string>{"Poster.down", "Stage.down", "Poster.up", "Poster.click",
                                                 "Stage.up"}));

    // A loop of parents ends at the first repeat.
    shelf->SetEnabled(true);
    // The links now run poster, shelf, stage and back to poster; each must hear the touch once.
    stage->parentItem = poster;
    journal.clear();
    taps().TouchDown(0, Screen(0));
    taps().TouchUp(0, Screen(0));
    EXPECT_EQ(journal, (std::vector<std::string>{"Poster.down", "Shelf.down", "Stage.down", "Poster.up",
                                                 "Poster.click", "Shelf.up", "Stage.up"}));

    // The parent destroyed mid-touch is forgotten; the child carries on.
    shelf->parentItem = nullptr;
    // With the shelf's own link cleared, the chain is just poster and shelf.
    journal.clear();
    taps().TouchDown(0, Screen(0));
    driver.engine().Destroy(shelf->gameObject());
    // The step lets the destruction take effect while the touch is still down; neither the drag
    // nor the up may reach the shelf afterwards.
    driver.Step(1);
    taps().TouchMove(0, Screen(0.1f));
    taps().TouchUp(0, Screen(0.1f));
    EXPECT_EQ(journal, (std::vector<std::string>{"Poster.down", "Shelf.down", "Poster.drag 1", "Poster.up",
                                                 "Poster.click"}));
}

TEST_F(ParentItemTest, ACopiedHierarchyPointsAtItsOwnParentItem)
{
    // The poster has to be a transform child to be copied along with the shelf.
    poster->transform()->SetParent(shelf->transform());
    GameObject* copy = driver.engine().Instantiate(*shelf->gameObject());
    ASSERT_NE(copy, nullptr);
    TappableItem* copiedShelf = copy->GetComponent<TappableItem>();
    TappableItem* copiedPoster = copy->transform()->GetChild(0)->gameObject()->GetComponent<TappableItem>();
    // A link to an item inside the copied hierarchy must lead to that item's copy, or touches on
    // the new poster would reach the old shelf.
    EXPECT_EQ(copiedPoster->parentItem.Get(), copiedShelf);
    EXPECT_EQ(poster->parentItem.Get(), shelf);
}
