#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

class Host : public Component {};

Routine WaitThenMark(double seconds, bool real, int* frameOut)
{
    if (real) {
        co_await WaitReal{seconds};
    } else {
        co_await WaitGame{seconds};
    }
    *frameOut = static_cast<int>(Time::frameCount());
}

Routine CountFrames(int* counter)
{
    while (true) {
        ++*counter;
        co_await NextFrame{};
    }
}

Routine Child(std::vector<int>* order)
{
    order->push_back(1);
    co_await NextFrame{};
    order->push_back(2);
}

Routine Parent(std::vector<int>* order)
{
    order->push_back(0);
    co_await Child(order);
    order->push_back(3);
}

struct Flag {
    bool* value;
    bool keepWaiting() const { return !*value; }
};

Routine WaitCustom(bool* flag, bool* done)
{
    Flag f{flag};
    co_await f;
    *done = true;
}

Routine WaitEnd(std::vector<std::string>* order)
{
    co_await EndOfFrame{};
    order->push_back("end");
}

class RoutineTest : public ::testing::Test {
protected:
    tz::TestDriver driver;
    Host* host = driver.engine().CreateObject("Host")->AddComponent<Host>();
};

} // namespace

TEST_F(RoutineTest, GameWaitsStretchWithTimeScaleAndRealWaitsDoNot)
{
    int gameFrame = -1;
    int realFrame = -1;
    host->StartRoutine(WaitThenMark(1.0, false, &gameFrame));
    host->StartRoutine(WaitThenMark(1.0, true, &realFrame));
    Time::SetTimeScale(0.5f);
    driver.Step(130);
    EXPECT_EQ(realFrame, 60);
    EXPECT_EQ(gameFrame, 120);
}

TEST_F(RoutineTest, ZeroTimeScaleFreezesGameWaits)
{
    int gameFrame = -1;
    host->StartRoutine(WaitThenMark(0.1, false, &gameFrame));
    Time::SetTimeScale(0.0f);
    driver.Step(100);
    EXPECT_EQ(gameFrame, -1);
    Time::SetTimeScale(1.0f);
    driver.Step(7);
    EXPECT_EQ(gameFrame, 106);
}

TEST_F(RoutineTest, RoutineStopsWithItsOwnerAndNeverResumes)
{
    int counter = 0;
    host->StartRoutine(CountFrames(&counter));
    EXPECT_EQ(counter, 1); // runs at once up to its first wait
    driver.Step(3);
    EXPECT_EQ(counter, 4);
    driver.engine().Destroy(host->gameObject());
    driver.Step(1); // the owner works until this frame's flush
    EXPECT_EQ(counter, 5);
    driver.Step(5);
    EXPECT_EQ(counter, 5);
    EXPECT_EQ(driver.engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, DeactivationStopsRoutinesAndInactiveOwnersRefuse)
{
    int counter = 0;
    host->StartRoutine(CountFrames(&counter));
    host->gameObject()->SetActive(false);
    driver.Step(3);
    host->gameObject()->SetActive(true);
    driver.Step(3);
    EXPECT_EQ(counter, 1);
    host->gameObject()->SetActive(false);
    EXPECT_EQ(host->StartRoutine(CountFrames(&counter)), 0);
}

TEST_F(RoutineTest, NamedStopAndNestedRoutines)
{
    int counter = 0;
    host->StartRoutine("count", CountFrames(&counter));
    driver.Step(2);
    host->StopRoutine("count");
    driver.Step(2);
    EXPECT_EQ(counter, 3);

    std::vector<int> order;
    host->StartRoutine(Parent(&order));
    EXPECT_EQ(order, (std::vector<int>{0, 1}));
    driver.Step(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, CustomAndEndOfFrameWaits)
{
    bool flag = false;
    bool done = false;
    host->StartRoutine(WaitCustom(&flag, &done));
    driver.Step(3);
    EXPECT_FALSE(done);
    flag = true;
    driver.Step(1);
    EXPECT_TRUE(done);

    std::vector<std::string> order;
    host->StartRoutine(WaitEnd(&order));
    EXPECT_TRUE(order.empty());
    driver.Step(1);
    EXPECT_EQ(order.size(), 1u);
}

TEST(FrameOrderTest, OneFixedStepPerSixtiethFrameAndScaledSteps)
{
    tz::TestDriver driver;
    driver.Step(600);
    EXPECT_EQ(Time::fixedStepCount(), 600);
    Time::SetTimeScale(0.5f);
    driver.Step(600);
    EXPECT_EQ(Time::fixedStepCount(), 900);
    Time::SetTimeScale(0.0f);
    driver.Step(10);
    EXPECT_EQ(Time::fixedStepCount(), 900);
}

namespace {

Routine EndsAtOnce(int* runs)
{
    ++*runs;
    co_return;
}

Routine FinishAfterOneFrame()
{
    co_await NextFrame{};
}

// On its first resumed frame starts a routine that ends at once.
Routine StartQuickOneNextFrame(Host* host, int* quickRuns)
{
    co_await NextFrame{};
    host->StartRoutine(EndsAtOnce(quickRuns));
    co_await NextFrame{};
}

// Stops every routine of its owner (itself included), starts one that ends at once, then keeps using
// its own frame: the frame must live until the routine suspends.
Routine StopAllThenStartQuick(Host* host, std::vector<int>* trace)
{
    co_await NextFrame{};
    int local = 7;
    host->StopAllRoutines();
    int quickRuns = 0;
    host->StartRoutine(EndsAtOnce(&quickRuns));
    trace->push_back(local + quickRuns);
    co_await NextFrame{};
    trace->push_back(-1); // stopped: never resumes
}

Routine NestedStopper(Host* host, std::vector<int>* trace)
{
    co_await NextFrame{};
    std::vector<int> held{1, 2, 3};
    host->StopAllRoutines();
    int quickRuns = 0;
    host->StartRoutine(EndsAtOnce(&quickRuns));
    trace->push_back(held.back() + quickRuns);
    co_await NextFrame{};
    trace->push_back(-1);
}

Routine ParentOfStopper(Host* host, std::vector<int>* trace)
{
    co_await NestedStopper(host, trace);
    trace->push_back(-2);
}

} // namespace

TEST_F(RoutineTest, ARoutineThatEndsAtOnceNeverMakesAnotherSkipAFrame)
{
    int quickRuns = 0;
    int counter = 0;
    host->StartRoutine(FinishAfterOneFrame());
    host->StartRoutine(StartQuickOneNextFrame(host, &quickRuns));
    host->StartRoutine(CountFrames(&counter));
    ASSERT_EQ(counter, 1);
    driver.Step(1);
    EXPECT_EQ(quickRuns, 1);
    EXPECT_EQ(counter, 2) << "the counting routine lost its frame";
    driver.Step(2);
    EXPECT_EQ(counter, 4);
}

TEST_F(RoutineTest, StoppingEveryRoutineFromInsideOneKeepsItsFrameUntilItSuspends)
{
    struct Case {
        const char* name;
        Routine (*start)(Host*, std::vector<int>*);
        int expected;
    };
    const Case cases[] = {
        {"top-level routine", &StopAllThenStartQuick, 8},
        {"nested routine", &ParentOfStopper, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> trace;
        int counter = 0;
        host->StartRoutine(CountFrames(&counter));
        host->StartRoutine(c.start(host, &trace));
        driver.Step(3);
        EXPECT_EQ(trace, std::vector<int>{c.expected});
        EXPECT_EQ(driver.engine().routines().Count(), 0u);
        EXPECT_EQ(counter, 2) << "the stopped counter went on";
    }
}

namespace {

// What a looping routine waits for between its marks.
enum class Wait {
    Game,
    Real,
    Frame,
    Until
};

// Marks `id` into the trace with the frame count, then waits `seconds` (or a frame), `rounds` times.
Routine MarkEvery(int id, Wait wait, double seconds, int rounds, std::vector<std::pair<int, int>>* trace)
{
    for (int i = 0; i < rounds; ++i) {
        switch (wait) {
        case Wait::Game:
            co_await WaitGame{seconds};
            break;
        case Wait::Real:
            co_await WaitReal{seconds};
            break;
        case Wait::Frame:
            co_await NextFrame{};
            break;
        case Wait::Until: {
            const double until = Time::time() + seconds;
            co_await WaitUntil{[until] { return Time::time() + 1e-9 >= until; }};
            break;
        }
        }
        trace->emplace_back(static_cast<int>(Time::frameCount()), id);
    }
}

} // namespace

// Routines that come due in the same frame resume in the order they were started, whatever they
// wait for and however their times sort; a stopped or orphaned timed wait never resumes.
TEST_F(RoutineTest, RoutinesDueTogetherResumeInStartOrderWhateverTheyWait)
{
    std::vector<std::pair<int, int>> trace;
    // Due at frame 3 (0.05 s) in reverse order of their targets, then again at different paces.
    host->StartRoutine(MarkEvery(0, Wait::Game, 0.049, 2, &trace));
    host->StartRoutine(MarkEvery(1, Wait::Real, 0.045, 2, &trace));
    host->StartRoutine(MarkEvery(2, Wait::Until, 0.04, 2, &trace));
    host->StartRoutine(MarkEvery(3, Wait::Game, 0.034, 2, &trace));
    const int stopped = host->StartRoutine(MarkEvery(4, Wait::Game, 0.01, 1, &trace));
    auto* other = driver.engine().CreateObject("Other")->AddComponent<Host>();
    other->StartRoutine(MarkEvery(5, Wait::Game, 0.03, 1, &trace));
    host->StartRoutine(MarkEvery(6, Wait::Frame, 0.0, 3, &trace));
    // A long wait comes due long after many shorter ones came and went.
    host->StartRoutine(MarkEvery(7, Wait::Game, 1.99, 1, &trace));
    host->StopRoutine(stopped);
    driver.engine().Destroy(other->gameObject());
    for (int i = 0; i < 20; ++i) {
        host->StartRoutine(MarkEvery(100 + i, Wait::Game, 0.001, 1, &trace)); // due at the next frame
        driver.Step(1);
    }
    driver.Step(120);
    std::vector<std::pair<int, int>> early;
    std::vector<std::pair<int, int>> late;
    for (const auto& mark : trace) {
        (mark.second >= 100 ? late : early).push_back(mark);
        if (mark.second >= 100) {
            EXPECT_EQ(mark.first, mark.second - 100 + 1) << "routine " << mark.second;
        }
    }
    const std::vector<std::pair<int, int>> expected{{1, 6}, {2, 6}, {3, 0}, {3, 1}, {3, 2}, {3, 3},
                                                    {3, 6}, {6, 0}, {6, 1}, {6, 2}, {6, 3}, {120, 7}};
    EXPECT_EQ(early, expected);
    EXPECT_EQ(late.size(), 20u);
    EXPECT_EQ(driver.engine().routines().Count(), 0u);
}

// Hundreds of owners, so that their entries share probe runs in the scheduler's indices, taken
// out in a scattered order: each owner's routines stop with it or by name and by id, and never
// those of an owner next to it.
TEST_F(RoutineTest, ManyOwnersStopOnlyTheirOwnRoutines)
{
    constexpr int Owners = 300;
    struct Owned {
        Host* host;
        int a = 0;
        int b = 0;
        int bId = 0;
    };
    std::vector<Owned> owned(Owners);
    for (int i = 0; i < Owners; ++i) {
        Owned& o = owned[static_cast<size_t>(i)];
        o.host = driver.engine().CreateObject("Owner")->AddComponent<Host>();
        o.host->StartRoutine("a", CountFrames(&o.a));
        o.bId = o.host->StartRoutine("b", CountFrames(&o.b));
    }
    auto& scheduler = driver.engine().routines();
    for (int i = 0; i < Owners; ++i) {
        Owned& o = owned[static_cast<size_t>(i)];
        if (i % 3 == 0) {
            driver.engine().Destroy(o.host->gameObject());
        } else if (i % 3 == 1) {
            o.host->StopRoutine("a");
        } else {
            scheduler.Stop(o.bId);
        }
    }
    driver.Step(3);
    for (int i = 0; i < Owners; ++i) {
        const Owned& o = owned[static_cast<size_t>(i)];
        SCOPED_TRACE(i);
        // Every routine ran once when it started; the destroyed owners' ran one frame more.
        const int stoppedAt = 1;
        const int runningAt = 4;
        switch (i % 3) {
        case 0:
            EXPECT_EQ(o.a, 2);
            EXPECT_EQ(o.b, 2);
            EXPECT_FALSE(scheduler.IsRunning(o.bId));
            break;
        case 1:
            EXPECT_EQ(o.a, stoppedAt);
            EXPECT_EQ(o.b, runningAt);
            EXPECT_TRUE(scheduler.IsRunning(o.bId));
            break;
        default:
            EXPECT_EQ(o.a, runningAt);
            EXPECT_EQ(o.b, stoppedAt);
            EXPECT_FALSE(scheduler.IsRunning(o.bId));
            break;
        }
    }
    // What is left stops with its owners.
    for (int i = 0; i < Owners; ++i) {
        if (i % 3 != 0) {
            owned[static_cast<size_t>(i)].host->StopAllRoutines();
        }
    }
    EXPECT_EQ(scheduler.Count(), 0u);
}
