#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/TapActions.h"

namespace tz {
namespace {

// A screen that records what its buttons did.
struct Screen {
    void Back() { done.push_back("back"); }
    std::vector<std::string> done;
};

// A button's flags as the table reads them.
struct Reading {
    const char* name;
    bool has;
    bool tapSound;
    bool passesHint;
    bool slows;
    PressFeedback feedback;
};

// Every flag reads as its screen's builder set it, and a name without an action, or an action without a
// tap (a hold-only button), reads as a plain button: the tap sound, the shrink, no hint, no slow hold.
TEST(TapActionsTest, FlagsReadAsSetAndUnknownNamesAsAPlainButton)
{
    TapActionTable<Screen> table;
    table.Set("Plain", &Screen::Back);
    TapAction<Screen> prop{&Screen::Back};
    prop.tapSound = false;
    prop.pressFeedback = PressFeedback::None;
    table.Set("Prop", prop);
    TapAction<Screen> hint{&Screen::Back};
    hint.passesFirstDropHint = true;
    hint.pressFeedback = PressFeedback::ShrinkAndTint;
    table.Set("Hint", hint);
    TapAction<Screen> held;
    held.slowsWhileHeld = true;
    table.Set("Held", held);

    for (const Reading& want : {Reading{"Plain", true, true, false, false, PressFeedback::Shrink},
                                Reading{"Prop", true, false, false, false, PressFeedback::None},
                                Reading{"Hint", true, true, true, false, PressFeedback::ShrinkAndTint},
                                Reading{"Held", false, true, false, true, PressFeedback::Shrink},
                                Reading{"Unknown", false, true, false, false, PressFeedback::Shrink}}) {
        SCOPED_TRACE(want.name);
        EXPECT_EQ(table.Has(want.name), want.has);
        EXPECT_EQ(table.PlaysTapSound(want.name), want.tapSound);
        EXPECT_EQ(table.PassesFirstDropHint(want.name), want.passesHint);
        EXPECT_EQ(table.SlowsWhileHeld(want.name), want.slows);
        EXPECT_EQ(table.FeedbackOf(want.name), want.feedback);
    }
    EXPECT_EQ(table.Find("Unknown"), nullptr);
    EXPECT_NE(table.Find("Held"), nullptr);
}

// Run calls the action with the screen it is given and what the screen passes along; a later Set
// replaces the action, a copy of the table keeps it, and a name without a tap runs nothing.
TEST(TapActionsTest, RunCallsTheLatestActionOnTheScreenGiven)
{
    TapActionTable<Screen, const std::string&> table;
    table.Set("Button",
              [](Screen& screen, const std::string& pressed) { screen.done.push_back("old " + pressed); });
    table.Set("Button", [](Screen& screen, const std::string& pressed) { screen.done.push_back(pressed); });
    TapAction<Screen, const std::string&> holdOnly;
    holdOnly.slowsWhileHeld = true;
    table.Set("Hold", holdOnly);
    const TapActionTable<Screen, const std::string&> copy = table;

    Screen first;
    Screen second;
    EXPECT_TRUE(table.Run("Button", first, "a"));
    EXPECT_TRUE(copy.Run("Button", second, "b"));
    EXPECT_FALSE(table.Run("Hold", first, "c"));
    EXPECT_FALSE(table.Run("Unknown", first, "d"));
    EXPECT_EQ(first.done, (std::vector<std::string>{"a"}));
    EXPECT_EQ(second.done, (std::vector<std::string>{"b"}));
}

} // namespace
} // namespace tz
