// The frame phase clock: off, it records nothing; on, each frame starts afresh, keeps its slowest noted
// step, and hands its figures over only once the frame has ended.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Engine.h"
#include "engine/scene/FramePhaseClock.h"

using namespace engine;

namespace {

// Switches the clock off again whatever a test does, so that other tests run untimed.
struct ClockScope {
    explicit ClockScope(bool on) { FramePhaseClock::SetEnabled(on); }
    ~ClockScope() { FramePhaseClock::SetEnabled(false); }
};

TEST(FramePhaseClockTest, OffRecordsNothing)
{
    ClockScope scope(false);
    Engine eng;
    FramePhaseClock::Enter(FramePhase::Time);
    FramePhaseClock::NoteStep("painting a page", 0.5);
    FramePhaseClock::EndFrame();
    eng.Frame(1.0 / 60.0);
    for (double seconds : FramePhaseClock::LastFrame()) {
        EXPECT_EQ(seconds, 0.0);
    }
    EXPECT_TRUE(FramePhaseClock::LastSlowestStep().empty());
    EXPECT_EQ(FramePhaseClock::LastSlowestStepSeconds(), 0.0);
}

TEST(FramePhaseClockTest, EachFrameKeepsItsSlowestStepAndHandsItOverWhenItEnds)
{
    ClockScope scope(true);
    FramePhaseClock::Enter(FramePhase::Time);
    FramePhaseClock::NoteStep("pump of the saves", 0.2);
    FramePhaseClock::NoteStep("painting a page", 0.5);
    FramePhaseClock::NoteStep("update of a ride", 0.1);
    // Not handed over before the frame ends.
    EXPECT_TRUE(FramePhaseClock::LastSlowestStep().empty());
    FramePhaseClock::EndFrame();
    EXPECT_EQ(FramePhaseClock::LastSlowestStep(), "painting a page");
    EXPECT_EQ(FramePhaseClock::LastSlowestStepSeconds(), 0.5);

    // The next frame starts with nothing noted, and its own slowest step replaces the last one's.
    FramePhaseClock::Enter(FramePhase::Time);
    FramePhaseClock::EndFrame();
    EXPECT_TRUE(FramePhaseClock::LastSlowestStep().empty());
    FramePhaseClock::Enter(FramePhase::Time);
    FramePhaseClock::NoteStep("update of a ride", 0.05);
    FramePhaseClock::EndFrame();
    EXPECT_EQ(FramePhaseClock::LastSlowestStep(), "update of a ride");
}

TEST(FramePhaseClockTest, AnEngineFrameTimesEveryPhaseOnce)
{
    ClockScope scope(true);
    Engine eng;
    eng.Frame(1.0 / 60.0);
    double total = 0;
    for (double seconds : FramePhaseClock::LastFrame()) {
        EXPECT_GE(seconds, 0.0);
        total += seconds;
    }
    EXPECT_GT(total, 0.0);
    // A frame's figures replace the last frame's rather than adding to them.
    FramePhaseClock::Enter(FramePhase::Time);
    FramePhaseClock::EndFrame();
    const FramePhaseClock::Seconds empty = FramePhaseClock::LastFrame();
    for (std::size_t i = 1; i < empty.size(); ++i) {
        EXPECT_EQ(empty[i], 0.0) << i;
    }
}

} // namespace
