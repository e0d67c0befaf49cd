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
