#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ContactTracker.h"

using engine::ContactTracker;
using Phase = ContactTracker::Phase;

namespace {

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

} // namespace
