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
