/*
 * Tests the tap meter, which turns recent taps into a rate and shows that rate as the clipped
 * width of a bar. Each tap is stored as the seconds it has left; the rate is the number of stored
 * taps divided by the window, and the bar moves toward the rate's share of the maximum. The tests
 * raise taps, let game time pass and compare rate, stored taps and bar, then cover pausing and
 * hiding.
 */
#include "ViewsFixture.h"

#include "engine/scene/Transform.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/ToolkitSprite.h"

namespace tz {
namespace {

// The run screen's tap meter with its three bar sprites, at the economy's defaults (10 taps per second
// fill the bar, a tap counts for 3 s, fills take 0.5 s).
class TapMeterTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        engine::GameObject* object = Make("TapMeter");
        frame = Make("Frame", object)->AddComponent<engine::ToolkitSprite>();
        fill = Make("Fill", object)->AddComponent<engine::ClippedSprite>();
        back = Make("Back", object)->AddComponent<engine::ToolkitSprite>();
        meter = object->AddComponent<TapMeterLogic>();
        meter->barFrame = frame;
        meter->barFill = fill;
        meter->barBack = back;
        driver->Step(1);
    }

    // No frame runs between these taps, so they all have the same age and expire together.
    void Taps(int count)
    {
        for (int i = 0; i < count; ++i) {
            meter->Tap();
        }
    }

    engine::ToolkitSprite* frame = nullptr;
    engine::ClippedSprite* fill = nullptr;
    engine::ToolkitSprite* back = nullptr;
    TapMeterLogic* meter = nullptr;
};

TEST_F(TapMeterTest, BecomesTheRunsMeterWithAnEmptyBar)
{
    EXPECT_EQ(TapMeterLogic::instance.Get(), meter);
    EXPECT_FLOAT_EQ(meter->maxTapsPerSecond, 10.0f);
    EXPECT_FLOAT_EQ(meter->tapTimeWindow, 3.0f);
    // The bar is filled by widening the clip rectangle from 0 to 1, while its height stays full.
    EXPECT_FLOAT_EQ(fill->clipRect().width, 0.0f);
    EXPECT_FLOAT_EQ(fill->clipRect().height, 1.0f);
}

TEST_F(TapMeterTest, RateIsTapsOverTheWindow)
{
    struct Case {
        int taps;
        float tps;
        float percentage;
    };
    // 30 taps over 3 s reach the maximum of 10. With 40 the rate still rises to 13.33, but the
    // percentage stops at 1.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 1, 0.1f}, Case{30, 10, 1}, Case{40, 40.0f / 3.0f, 1}}) {
        // The cases share one meter, so taps left from the previous case would add to the next.
        meter->tapEvents.clear();
        Taps(c.taps);
        EXPECT_FLOAT_EQ(meter->GetTPS(), c.tps) << c.taps;
        EXPECT_FLOAT_EQ(meter->GetTPSPercentage(), c.percentage) << c.taps;
    }
}

TEST_F(TapMeterTest, WheelLevelsLowerTheMaximumInFours)
{
    struct Case {
        int level;
        float maximum;
    };
    // Each level within a group of four takes off 0.5, and the fourth starts over: level 3 gives
    // 10 - 1.5 = 8.5, level 4 gives 10 again and level 7 gives 8.5.
    for (const Case& c : {Case{0, 10}, Case{3, 8.5f}, Case{4, 10}, Case{5, 9.5f}, Case{7, 8.5f}}) {
        meter->SetMaxTPS(c.level);
        EXPECT_FLOAT_EQ(meter->maxTapsPerSecond, c.maximum) << c.level;
    }
}

// One tap every 0.1 s for 2 s, then nothing: the rate climbs while taps come in and falls back to 0 once
// each has had its 3 s; the bar follows within its fill time.
TEST_F(TapMeterTest, RateFollowsASeriesOfTaps)
{
    for (int i = 0; i < 20; ++i) {
        meter->Tap();
        driver->Step(6);
    }
    // The series lasts 2 s, less than the window, so all 20 taps still count.
    EXPECT_NEAR(meter->GetTPS(), 20.0f / 3.0f, 1e-4f);
    driver->RunFor(0.5);
    EXPECT_NEAR(meter->fillPercent, 2.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(fill->clipRect().width, 2.0f / 3.0f, 0.02f);

    driver->RunFor(1.5); // the first taps are 3.5 s old now
    // The earliest taps have expired while the last is 2.1 s old, so the rate lies strictly
    // between full and zero.
    EXPECT_LT(meter->GetTPS(), 20.0f / 3.0f);
    EXPECT_GT(meter->GetTPS(), 0.0f);
    // Now even the last tap is 3.7 s old.
    driver->RunFor(1.6);
    EXPECT_FLOAT_EQ(meter->GetTPS(), 0.0f);
    EXPECT_TRUE(meter->tapEvents.empty());
}

TEST_F(TapMeterTest, EmptiedBarKeepsASliver)
{
    Taps(3);
    // Covers the 3 s window, the 0.5 s fill and a small margin.
    driver->RunFor(3.6);
    ASSERT_TRUE(meter->tapEvents.empty());
    // The true share reaches 0, while the value that drives the bar stays slightly above it.
    EXPECT_FLOAT_EQ(meter->fillPercent, 0.0f);
    EXPECT_GT(meter->fillPercentFixed, 0.0f);
    EXPECT_GT(fill->clipRect().width, 0.0f);
}

TEST_F(TapMeterTest, PausedRunFreezesTapsAndBar)
{
    bool paused = true;
    TapMeterLogic::runPausedQuery = [&paused] { return paused; };
    Taps(6);
    // Longer than the window: if time ran during the pause, all six taps would be gone.
    driver->RunFor(4.0);
    EXPECT_EQ(meter->tapEvents.size(), 6u);
    EXPECT_FLOAT_EQ(meter->tapEvents[0], 3.0f);
    EXPECT_FLOAT_EQ(fill->clipRect().width, 0.0f);

    paused = false;
    driver->RunFor(0.6);
    // Six taps over 3 s are 2 per second, which is 0.2 of the maximum.
    EXPECT_NEAR(fill->clipRect().width, 0.2f, 1e-3f);
    EXPECT_LT(meter->tapEvents[0], 3.0f);
}

TEST_F(TapMeterTest, HidingTwiceMovesTheBarDownOnce)
{
    meter->HideTapMeter();
    // A second call must not start another move, which would leave the bar at -800.
    meter->HideTapMeter();
    driver->RunFor(1.2);
    // The cast gives the list a single element type, without which it could not be deduced.
    for (engine::ToolkitSprite* sprite : {frame, static_cast<engine::ToolkitSprite*>(fill), back}) {
        EXPECT_NEAR(sprite->transform()->position().y, -400.0f, 1e-3f) << sprite->gameObject()->name();
    }
    EXPECT_FALSE(meter->isShowing);

    meter->ShowTapMeter();
    meter->ShowTapMeter();
    driver->RunFor(1.2);
    EXPECT_NEAR(frame->transform()->position().y, 0.0f, 1e-3f);
    EXPECT_TRUE(meter->isShowing);
}

} // namespace
} // namespace tz
