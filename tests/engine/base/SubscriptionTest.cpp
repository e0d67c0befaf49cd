#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Event.h"

using namespace engine;

TEST(SubscriptionTest, RemovesItselfWhenDestroyedOrReset)
{
    Event<int> ev;
    int sum = 0;
    {
        Subscription scoped = ev.Subscribe([&](int v) { sum += v; });
        EXPECT_TRUE(scoped.Active());
        ev.Raise(1);
    }
    ev.Raise(10);
    EXPECT_EQ(sum, 1);
    EXPECT_TRUE(ev.Empty());

    Subscription reset = ev.Subscribe([&](int v) { sum += v; });
    reset.Reset();
    EXPECT_FALSE(reset.Active());
    reset.Reset(); // a second reset is harmless
    ev.Raise(100);
    EXPECT_EQ(sum, 1);
}

TEST(SubscriptionTest, TakesOffOnlyItsOwnSubscriber)
{
    Event<> ev;
    int kept = 0;
    int dropped = 0;
    const EventToken plain = ev.Add([&] { ++kept; });
    Subscription other = ev.Subscribe([&] { ++kept; });
    {
        Subscription gone = ev.Subscribe([&] { ++dropped; });
    }
    ev.Raise();
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(dropped, 0);
    // A subscriber removed by token or by Clear is no longer reported active, and letting go of it
    // afterwards removes nothing that came later.
    ev.Clear();
    EXPECT_FALSE(other.Active());
    ev.Add([&] { ++kept; });
    other.Reset();
    ev.Raise();
    EXPECT_EQ(kept, 3);
    ev.Remove(plain);
}

TEST(SubscriptionTest, SafeWhenTheEventGoesFirst)
{
    int calls = 0;
    Subscription survivor;
    {
        auto ev = std::make_unique<Event<>>();
        survivor = ev->Subscribe([&] { ++calls; });
        ev->Raise();
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();
    EXPECT_EQ(calls, 1);
}

TEST(SubscriptionTest, MovesCarryTheSubscription)
{
    Event<> ev;
    int calls = 0;
    Subscription first = ev.Subscribe([&] { ++calls; });
    Subscription moved = std::move(first);
    first.Reset(); // the moved-from subscription holds nothing any more
    ev.Raise();
    EXPECT_EQ(calls, 1);

    // Assigning over a live subscription lets go of the old subscriber.
    int replaced = 0;
    moved = ev.Subscribe([&] { ++replaced; });
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(replaced, 1);

    // A moved event takes its subscribers along, and their subscriptions still reach them.
    Event<> target = std::move(ev);
    target.Raise();
    EXPECT_EQ(replaced, 2);
    moved.Reset();
    EXPECT_TRUE(target.Empty());
}

TEST(SubscriptionTest, ResetDuringRaiseFollowsTheSnapshotRule)
{
    Event<> ev;
    std::vector<int> calls;
    Subscription second;
    Subscription first = ev.Subscribe([&] {
        calls.push_back(1);
        second.Reset();
    });
    second = ev.Subscribe([&] { calls.push_back(2); });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
}

TEST(SubscriptionListTest, LetsGoOfAllAndCopiesStartEmpty)
{
    Event<> ev;
    int calls = 0;
    SubscriptionList list;
    list.Add(ev.Subscribe([&] { ++calls; }));
    list.Add(ev.Subscribe([&] { ++calls; }));
    EXPECT_EQ(list.Count(), 2u);

    // A copy (a cloned component) holds none of the original's subscriptions: destroying it
    // takes nothing off the event.
    {
        SubscriptionList copy = list;
        EXPECT_TRUE(copy.Empty());
    }
    ev.Raise();
    EXPECT_EQ(calls, 2);

    SubscriptionList assigned;
    assigned.Add(ev.Subscribe([&] { calls += 10; }));
    assigned = list;
    EXPECT_EQ(assigned.Count(), 1u);

    list.Reset();
    assigned.Reset();
    EXPECT_TRUE(ev.Empty());
    {
        SubscriptionList scoped;
        scoped.Add(ev.Subscribe([&] { ++calls; }));
    }
    EXPECT_TRUE(ev.Empty());
}

TEST(SubscriptionListTest, ReleaseStepsRunOnceAfterTheSubscriptionsGo)
{
    Event<> ev;
    std::vector<std::string> steps;
    auto fill = [&](SubscriptionList& list, const std::string& tag) {
        list.Add(ev.Subscribe([] {}));
        list.AddRelease([&steps, &ev, tag] {
            // The list's own subscriptions are already off the event when its release steps run.
            steps.push_back(tag + (ev.Empty() ? " after" : " before"));
        });
    };

    SubscriptionList list;
    fill(list, "reset");
    list.Reset();
    list.Reset();
    EXPECT_EQ(steps, (std::vector<std::string>{"reset after"}));

    steps.clear();
    {
        SubscriptionList scoped;
        fill(scoped, "destroyed");
        // A copy undoes nothing of its original's.
        {
            SubscriptionList copy = scoped;
        }
        EXPECT_TRUE(steps.empty());
    }
    EXPECT_EQ(steps, (std::vector<std::string>{"destroyed after"}));

    // Moving carries the steps; moving onto a list lets go of what that list held first.
    steps.clear();
    SubscriptionList first;
    fill(first, "first");
    SubscriptionList second;
    second.AddRelease([&steps] { steps.push_back("second"); });
    second = std::move(first);
    EXPECT_EQ(steps, (std::vector<std::string>{"second"}));
    first.Reset();
    EXPECT_EQ(steps.size(), 1u);
    second.Reset();
    EXPECT_EQ(steps, (std::vector<std::string>{"second", "first after"}));
}
