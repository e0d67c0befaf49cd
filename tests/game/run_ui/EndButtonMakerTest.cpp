/*
 * Checks how the maker lays out a row of end buttons from a list of names. Each test builds a
 * maker of its own through Maker(), asks it for an arrangement, and in the first two tests reads
 * the result back with Row(), which walks the active children of the button parent. The log counts
 * that close the table test run over the whole table, so a new case with an unknown name or an
 * empty order changes them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/gameplay/RunFixture.h"
#include "run_ui/EndButtonMaker.h"

namespace tz {
namespace {

// A row maker on its own object with the end screen's 300-unit button template.
class EndButtonMakerTest : public RunFixture {
protected:
    // Builds a maker on a new root each call, so the buttons of one case never mix with those of
    // another. Without a template, Bottom stays empty and buttonTemplate stays unset.
    EndButtonMaker& Maker(bool withTemplate = true)
    {
        EndButtonMaker* made = nullptr;
        // The callback writes to the local pointer through a reference, so it has to have run by
        // the time Build returns; the return below dereferences that pointer.
        Build("Row " + std::to_string(++rows), [&made, withTemplate] {
            engine::Engine& e = engine::Engine::Current();
            engine::GameObject* root = e.CreateObject("EndScreen");
            engine::GameObject* bottom = e.CreateObject("Bottom", root);
            made = root->AddComponent<EndButtonMaker>();
            made->buttonParent = bottom->transform();
            if (withTemplate) {
                engine::GameObject* button = e.CreateObject("ButtonTemplate", bottom);
                auto* sprite = button->AddComponent<engine::ToolkitSprite>();
                sprite->SetSprite(e.Service<engine::SpriteLibrary>().Collection("EndScreen"), "end-button");
                button->AddComponent<engine::TapCollider>();
                button->AddComponent<engine::TappableItem>();
                // The template hangs under the same parent as the buttons made from it. Being
                // inactive is what keeps it out of Row(), which would otherwise list it as the
                // first button.
                button->SetActive(false);
                made->buttonTemplate = sprite;
            }
        });
        return *made;
    }

    int rows = 0;

    // The made buttons in order: name, sprite and x.
    struct Made {
        std::string name;
        std::string sprite;
        float x;
        // Compares x exactly, without a tolerance. That works here because values such as 437.5
        // and 850 have an exact float form.
        bool operator==(const Made&) const = default;
    };
    // Reads the children in sibling order, so the comparison checks the order of the buttons as
    // well as their places. An active child under the parent must carry a ToolkitSprite, since its
    // sprite name is read without a null check.
    std::vector<Made> Row(EndButtonMaker& maker)
    {
        std::vector<Made> row;
        engine::Transform* bottom = maker.buttonParent.Get();
        for (int i = 0; i < bottom->childCount(); ++i) {
            engine::GameObject* child = bottom->GetChild(i)->gameObject();
            if (!child->activeSelf()) {
                continue;
            }
            row.push_back({child->name(), child->GetComponent<engine::ToolkitSprite>()->spriteName(),
                           child->transform()->localPosition().x});
        }
        return row;
    }
};

TEST_F(EndButtonMakerTest, RowsSpreadOverTheWidthDropTheShareNameAndSkipUnknownNames)
{
    struct Case {
        const char* what;
        std::vector<std::string> order;
        bool result;
        std::vector<Made> row;
    };
    // The outer buttons stay inside the width: half of 2000 less half of the 300-unit button gives
    // 850. After a dropped share name they sit at 600, as in a row 1500 wide (750 - 150). In the
    // row of five the inner buttons are expected at 437.5, not at the 425 of an even split.
    const std::vector<Case> cases{
        {"the built-in order",
         {"HomeButton", "AdButton", "StoreButton", "TheatreButton", "RestartButton"},
         true,
         {{"HomeButton", "HomeButtonBig", -850.0f},
          {"AdButton", "AdButton", -437.5f},
          {"StoreButton", "StoreButton", 0.0f},
          {"TheatreButton", "TheatreBtn", 437.5f},
          {"RestartButton", "ReplayButtonBig", 850.0f}}},
        {"a share name is dropped and the width shrinks",
         {"HomeButton", "ShareButton", "RestartButton"},
         true,
         {{"HomeButton", "HomeButtonBig", -600.0f}, {"RestartButton", "ReplayButtonBig", 600.0f}}},
        {"only the first share name is dropped",
         {"Share", "Home", "ShareButton"},
         true,
         {{"HomeButton", "HomeButtonBig", -600.0f}, {"ShareButton", "ShareVideoButton", 600.0f}}},
        {"aliases",
         {"Theater", "AdFilm", "Continue"},
         true,
         {{"TheatreButton", "TheatreBtn", -850.0f},
          {"AdButton", "adbutton-new-gold", 0.0f},
          {"ContinueButton", "NextButtonBig", 850.0f}}},
        {"an unknown name leaves a gap",
         {"HomeButton", "Bogus", "RestartButton"},
         true,
         {{"HomeButton", "HomeButtonBig", -850.0f}, {"RestartButton", "ReplayButtonBig", 850.0f}}},
        {"one name sits at the origin", {"Store"}, true, {{"StoreButton", "StoreButton", 0.0f}}},
        {"one unknown name", {"Bogus"}, false, {}},
        {"no names", {}, false, {}},
        {"nothing but a share name", {"ShareButton"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndButtonMaker& maker = Maker();
        EXPECT_EQ(maker.MakeButtonArrangement(c.order, 2000.0f, 0.0f, 0.0f), c.result);
        EXPECT_EQ(Row(maker), c.row);
    }
    // Two cases log this, the one with a gap and the one with a single unknown name.
    EXPECT_EQ(LogCount("button type of Bogus not found"), 2);
    // An order that is empty from the start and one emptied by dropping its only share name end in
    // the same message.
    EXPECT_EQ(LogCount("blank or null array passed for button order"), 2);
}

TEST_F(EndButtonMakerTest, WithoutATemplateNothingIsMade)
{
    EndButtonMaker& maker = Maker(false);
    EXPECT_FALSE(maker.MakeButtonArrangement({"HomeButton", "StoreButton"}, 2000.0f, 0.0f, 0.0f));
    EXPECT_EQ(LogCount("The template for end buttons is not set"), 1);
    EXPECT_TRUE(Row(maker).empty());
}

TEST_F(EndButtonMakerTest, ButtonsSitAtTheOffsetAndTheOriginsHeight)
{
    EndButtonMaker& maker = Maker();
    maker.parentOffset = {10.0f, 20.0f};
    // The offset is added to both axes: x is 850 + 10 = 860 and y is -40 + 20 = -20.
    ASSERT_TRUE(maker.MakeButtonArrangement({"HomeButton", "RestartButton"}, 2000.0f, 0.0f, -40.0f));
    engine::Transform* restart = maker.buttonParent->Find("RestartButton");
    ASSERT_NE(restart, nullptr);
    EXPECT_EQ(restart->localPosition(), engine::Vec3(860.0f, -20.0f, 0.0f));
    // In a row the same button gets ReplayButtonBig; a single button asked for with false as the
    // last argument gets this other sprite.
    EXPECT_EQ(maker.MakeButton("Restart", 0.0f, 0.0f, false)->spriteName(), "ResetButton");
}

} // namespace
} // namespace tz
