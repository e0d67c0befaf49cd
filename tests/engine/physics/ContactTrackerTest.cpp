#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CaseNames.h"
#include "engine/physics/ContactTracker.h"

using engine::ContactTracker;
using Phase = ContactTracker::Phase;

namespace {

using engine_test::PrintTo;

std::vector<Phase> Phases(ContactTracker& tracker)
{
    std::vector<Phase> out;
    for (const auto& e : tracker.TakeEvents()) {
        out.push_back(e.phase);
    }
    return out;
}

TEST(ContactTracker, SeveralFixturesOfOneColliderGiveOneEnterAndOneExit)
{
    ContactTracker tracker;
    // Collider 7 is split into three pieces, all touching collider 3.
    EXPECT_TRUE(tracker.Begin(7, 3, false, true));
    EXPECT_FALSE(tracker.Begin(3, 7, false, true));
    EXPECT_FALSE(tracker.Begin(7, 3, false, true));
    tracker.FinishStep();
    EXPECT_EQ(Phases(tracker), std::vector<Phase>{Phase::Enter});

    tracker.End(7, 3);
    tracker.End(3, 7);
    tracker.FinishStep();
    EXPECT_EQ(Phases(tracker), std::vector<Phase>{Phase::Stay});
    EXPECT_TRUE(tracker.Touching(3, 7));

    tracker.End(7, 3);
    tracker.FinishStep();
    EXPECT_EQ(Phases(tracker), std::vector<Phase>{Phase::Exit});
    EXPECT_FALSE(tracker.Touching(3, 7));
    EXPECT_EQ(tracker.PairCount(), 0u);
}

TEST(ContactTracker, StayFiresEveryStepAfterTheEnterStep)
{
    ContactTracker tracker;
    tracker.Begin(1, 2, true, true);
    tracker.FinishStep();
    auto first = tracker.TakeEvents();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].phase, Phase::Enter);
    EXPECT_TRUE(first[0].trigger);
    EXPECT_EQ(first[0].a, 1u);
    EXPECT_EQ(first[0].b, 2u);
    for (int step = 0; step < 3; ++step) {
        tracker.FinishStep();
        EXPECT_EQ(Phases(tracker), std::vector<Phase>{Phase::Stay});
    }
}

TEST(ContactTracker, TouchThatBeginsAndEndsWithinOneStepGivesEnterThenExit)
{
    ContactTracker tracker;
    tracker.Begin(1, 2, false, true);
    tracker.End(1, 2);
    tracker.FinishStep();
    EXPECT_EQ(Phases(tracker), (std::vector<Phase>{Phase::Enter, Phase::Exit}));
}

TEST(ContactTracker, RejectedPairIsTrackedButSilentUntilItParts)
{
    ContactTracker tracker;
    tracker.Begin(1, 2, false, false);
    tracker.Begin(1, 2, false, true); // a later piece cannot overturn the first verdict
    tracker.FinishStep();
    bool active = true;
    EXPECT_TRUE(tracker.Touching(1, 2, &active));
    EXPECT_FALSE(active);
    EXPECT_EQ(tracker.CountTouching(1), 0);
    tracker.End(1, 2);
    tracker.End(1, 2);
    EXPECT_TRUE(Phases(tracker).empty());

    // After parting, a new touch takes a new verdict.
    tracker.Begin(1, 2, false, true);
    EXPECT_EQ(Phases(tracker), std::vector<Phase>{Phase::Enter});
}

TEST(ContactTracker, ForgetEndsEveryPairOfTheColliderAndIgnoresLateEnds)
{
    ContactTracker tracker;
    tracker.Begin(5, 1, false, true);
    tracker.Begin(5, 2, true, true);
    tracker.Begin(3, 4, false, true);
    tracker.TakeEvents();
    tracker.Forget(5);
    auto events = tracker.TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    for (const auto& e : events) {
        EXPECT_EQ(e.phase, Phase::Exit);
        EXPECT_TRUE(e.a == 5 || e.b == 5);
    }
    tracker.End(5, 1); // the world reports the pieces' ends afterwards
    EXPECT_FALSE(tracker.HasEvents());
    EXPECT_TRUE(tracker.Touching(3, 4));
    EXPECT_EQ(tracker.Partners(3), std::vector<ContactTracker::Key>{4});
}

// What happens to a touching pair of colliders 1 and 2 after collider 1's two pieces end their
// touches held (its pieces are rebuilt), before the world's first sub-step ends the hold.
struct HoldCase {
    const char* name;
    bool active;      // verdict at the first touch
    int touchesAgain; // pieces of the rebuilt collider touching again before the release
    bool forget;      // the collider goes away while held
    std::vector<Phase> afterRelease;
    bool touchingAfter;
};

class ContactTrackerHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(ContactTrackerHold, HeldPairGoesOnOrExitsOnce)
{
    const HoldCase& c = GetParam();
    ContactTracker tracker;
    tracker.Begin(1, 2, false, c.active);
    tracker.Begin(1, 2, false, c.active);
    tracker.FinishStep();
    tracker.TakeEvents();

    tracker.End(1, 2, true);
    tracker.End(2, 1, true);
    EXPECT_FALSE(tracker.HasEvents()) << c.name;
    EXPECT_TRUE(tracker.Touching(1, 2)) << c.name;
    EXPECT_TRUE(tracker.HasHeld(1)) << c.name;
    EXPECT_TRUE(tracker.HasHeld(2)) << c.name;
    EXPECT_FALSE(tracker.HasHeld(3)) << c.name;
    std::vector<Phase> events;
    for (int i = 0; i < c.touchesAgain; ++i) {
        // A resumed pair never counts as new, whatever the new pieces' verdict would be.
        EXPECT_FALSE(tracker.Begin(1, 2, false, !c.active)) << c.name;
    }
    if (c.forget) {
        tracker.Forget(1);
        for (Phase p : Phases(tracker)) {
            events.push_back(p);
        }
    }
    tracker.ReleaseHeld();
    for (Phase p : Phases(tracker)) {
        events.push_back(p);
    }
    EXPECT_EQ(events, c.afterRelease) << c.name;
    EXPECT_FALSE(tracker.HasHeld(1)) << c.name;
    EXPECT_EQ(tracker.Touching(1, 2), c.touchingAfter) << c.name;
    bool active = !c.active;
    if (tracker.Touching(1, 2, &active)) {
        EXPECT_EQ(active, c.active) << c.name;
    }
    // A second release finds nothing more to end.
    tracker.ReleaseHeld();
    EXPECT_FALSE(tracker.HasEvents()) << c.name;
    if (c.touchingAfter) {
        tracker.FinishStep();
        EXPECT_EQ(Phases(tracker), c.active ? std::vector<Phase>{Phase::Stay} : std::vector<Phase>{})
            << c.name;
        // The resumed pair still counts its touches: it exits after its last piece parts.
        for (int i = 0; i < c.touchesAgain; ++i) {
            EXPECT_FALSE(tracker.HasEvents()) << c.name;
            tracker.End(1, 2);
        }
        EXPECT_EQ(Phases(tracker), c.active ? std::vector<Phase>{Phase::Exit} : std::vector<Phase>{})
            << c.name;
        EXPECT_FALSE(tracker.Touching(1, 2)) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContactTrackerHold,
    ::testing::Values(HoldCase{"touches again", true, 1, false, {}, true},
                      HoldCase{"touches again with more pieces", true, 3, false, {}, true},
                      HoldCase{"parted", true, 0, false, {Phase::Exit}, false},
                      HoldCase{"rejected and parted", false, 0, false, {}, false},
                      HoldCase{"rejected and touching again", false, 1, false, {}, true},
                      HoldCase{"forgotten while held", true, 0, true, {Phase::Exit}, false},
                      HoldCase{"forgotten after touching again", true, 2, true, {Phase::Exit}, false}),
    engine_test::CaseNamed{});

TEST(ContactTracker, HoldLeavesOtherPairsAndPartlyEndedPairsAlone)
{
    ContactTracker tracker;
    tracker.Begin(1, 2, false, true);
    tracker.Begin(1, 2, false, true);
    tracker.Begin(3, 4, false, true);
    tracker.TakeEvents();
    // One of two pieces held: the pair still touches through the other and is not held.
    tracker.End(1, 2, true);
    EXPECT_FALSE(tracker.HasHeld(1));
    tracker.End(3, 4);
    tracker.ReleaseHeld();
    EXPECT_EQ(Phases(tracker), std::vector<Phase>{Phase::Exit});
    EXPECT_TRUE(tracker.Touching(1, 2));
    tracker.End(1, 2);
    EXPECT_EQ(Phases(tracker), std::vector<Phase>{Phase::Exit});
    // Ends beyond the touches counted are ignored.
    tracker.End(1, 2, true);
    EXPECT_FALSE(tracker.HasHeld(1));
    EXPECT_EQ(tracker.PairCount(), 0u);
}

} // namespace
