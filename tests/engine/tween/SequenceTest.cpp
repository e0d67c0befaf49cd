/*
 * Plays tween sequences frame by frame and compares the callbacks that ran, and the box's
 * position, with timelines worked out by hand. Timings are written in frames and converted to
 * seconds, while marks add their name and current frame to a shared log. Tests compare that log as
 * a whole, so a missing, extra, late or misordered callback fails. Many run well past the expected
 * end to catch anything that fires afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "support/TestDriver.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Sequence;
using engine::Tweens;

using Log = std::vector<std::pair<std::string, int>>;

// Tween times are in seconds; at 60 frames a second, Frames(10) is one sixth of a second.
constexpr float Frames(int n)
{
    return static_cast<float>(n) / 60.0f;
}

class SequenceTest : public testing::Test {
protected:
    void SetUp() override
    {
        box = driver.engine().CreateObject("Box");
        // Expected frame numbers count from here, so they do not depend on where the engine's
        // counter stands when the test begins.
        base = engine::Time::frameCount();
    }

    int Frame() const { return static_cast<int>(engine::Time::frameCount() - base); }
    // A callback that notes its name and the frame it ran on.
    std::function<void()> Mark(std::string what)
    {
        // The name is copied into the callback, but the frame is read when the callback runs, not
        // when it is made.
        return [this, what] { log.emplace_back(what, Frame()); };
    }
    engine::Transform* T() const { return box->transform(); }
    // Moves x from where it is to 10 over ten frames, linearly.
    engine::Tween TenFrameMove() { return Tweens::MoveX(T(), 10.0f, Frames(10)).SetEase(Ease::Linear); }

    tz::TestDriver driver;
    engine::GameObject* box = nullptr;
    int64_t base = 0;
    Log log;
};

// The calls are made out of time order on purpose of the timeline: the move fills frames 0 to 10,
// and the inserted tween starts at 15 and lasts 5, which stretches the sequence to 20. The
// prepended callback takes no time, so it shifts nothing.
TEST_F(SequenceTest, InsertAndCallbacksFireOnTheirFrames)
{
    engine::Tween later = Tweens::Value(0.0f, 1.0f, Frames(5), nullptr)
                              .OnStart(Mark("later start"))
                              .OnComplete(Mark("later done"));
    Sequence::Create()
        .Append(TenFrameMove().OnComplete(Mark("move done")))
        .InsertCallback(Frames(5), Mark("at 5"))
        .AppendCallback(Mark("appended"))
        .Insert(Frames(15), later)
        .PrependCallback(Mark("prepended"))
        .OnStart(Mark("start"))
        .OnComplete(Mark("done"));
    std::vector<float> xs;
    // Entry i holds x after frame i + 1, so xs[4] belongs to frame 5. The ten steps after the end
    // at 20 show that nothing moves or fires again.
    for (int i = 0; i < 30; ++i) {
        driver.Step(1);
        xs.push_back(T()->position().x);
    }
    const Log expected = {{"start", 1},     {"prepended", 1},    {"at 5", 5},        {"move done", 10},
                          {"appended", 10}, {"later start", 15}, {"later done", 20}, {"done", 20}};
    EXPECT_EQ(log, expected);
    EXPECT_NEAR(xs[4], 5.0f, 1e-4f);
    EXPECT_EQ(xs[9], 10.0f);
    EXPECT_EQ(xs[29], 10.0f);
}

TEST_F(SequenceTest, JoinAndIntervalsPlaceTweensOnTheTimeline)
{
    float joined = 0.0f;
    // Join starts its tween together with the move appended before it, not after it. After 10 of
    // its 20 frames the value is therefore 0.5.
    Sequence::Create()
        .Append(TenFrameMove())
        .Join(Tweens::Value(0.0f, 1.0f, Frames(20), [&](float v) { joined = v; }).SetEase(Ease::Linear))
        .AppendInterval(Frames(10))
        .AppendCallback(Mark("after interval"))
        .OnComplete(Mark("done"));
    driver.Step(10);
    EXPECT_NEAR(joined, 0.5f, 1e-4f) << "joined at the start of the move";
    driver.Step(30);
    // The join runs to frame 20 and the interval follows it, so the end is at 30.
    const Log expected = {{"after interval", 30}, {"done", 30}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(joined, 1.0f);
}

TEST_F(SequenceTest, SequencesNestInsideSequences)
{
    // The outer interval delays the inner sequence by 5 frames, so its move runs from 5 to 15 and
    // is halfway, at x = 5, on frame 10. Both end callbacks fall on frame 15, the inner one first.
    Sequence inner = Sequence::Create().Append(TenFrameMove()).AppendCallback(Mark("inner end"));
    Sequence::Create().AppendInterval(Frames(5)).Append(inner).AppendCallback(Mark("outer end"));
    driver.Step(10);
    EXPECT_NEAR(T()->position().x, 5.0f, 1e-4f);
    driver.Step(10);
    const Log expected = {{"inner end", 15}, {"outer end", 15}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(T()->position().x, 10.0f);
}

TEST_F(SequenceTest, RestartLoopsReplayFromTheStart)
{
    std::vector<float> xs;
    // One loop lasts 10 frames, so the middle callback falls on 5 and on 10 + 5 = 15. Completion
    // comes once, after both loops, and xs[10] is the second loop's first frame.
    Sequence::Create()
        .Append(TenFrameMove())
        .InsertCallback(Frames(5), Mark("middle"))
        .SetLoops(2, LoopType::Restart)
        .OnComplete(Mark("done"));
    for (int i = 0; i < 25; ++i) {
        driver.Step(1);
        xs.push_back(T()->position().x);
    }
    const Log expected = {{"middle", 5}, {"middle", 15}, {"done", 20}};
    EXPECT_EQ(log, expected);
    EXPECT_NEAR(xs[10], 1.0f, 1e-4f) << "the second loop starts over from x = 0";
    EXPECT_EQ(xs[19], 10.0f);
}

TEST_F(SequenceTest, YoyoLoopsPlayBackAndCallBackBothWays)
{
    // The second loop runs backwards: frame 14 is 4 frames back from x = 10, so x is 6. The
    // callback at the turning point fires once, on frame 10, while the one at the start fires
    // again on frame 20, just before completion.
    Sequence::Create()
        .PrependCallback(Mark("first"))
        .Append(TenFrameMove())
        .InsertCallback(Frames(5), Mark("middle"))
        .AppendCallback(Mark("last"))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Mark("done"));
    driver.Step(14);
    EXPECT_NEAR(T()->position().x, 6.0f, 1e-4f);
    driver.Step(16);
    const Log expected = {{"first", 1},   {"middle", 5}, {"last", 10},
                          {"middle", 15}, {"first", 20}, {"done", 20}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(T()->position().x, 0.0f) << "an even yoyo lands back on the start";
}

TEST_F(SequenceTest, DiesSilentlyWithATargetOfItsTweens)
{
    engine::GameObject* popup = driver.engine().CreateObject("Popup");
    Sequence s = Sequence::Create()
                     .Append(Tweens::Scale(popup->transform(), 2.0f, Frames(10)))
                     .Append(TenFrameMove())
                     .AppendCallback(Mark("late callback"))
                     .OnComplete(Mark("done"));
    driver.Step(5);
    // The popup goes while its own scaling still plays and the box's move has yet to start. The
    // whole sequence ends with it, so the box stays at 0 and neither the later callback nor the
    // completion runs.
    driver.engine().Destroy(popup);
    driver.Step(30);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(T()->position().x, 0.0f);
}

TEST_F(SequenceTest, KillWithCompleteJumpsToTheEndWithoutInnerCallbacks)
{
    Sequence s = Sequence::Create()
                     .Append(TenFrameMove().OnComplete(Mark("inner done")))
                     .Append(Tweens::Scale(T(), 3.0f, Frames(10)))
                     .InsertCallback(Frames(15), Mark("inner callback"))
                     .OnComplete(Mark("done"));
    driver.Step(3);
    // Killing with completion on frame 3 applies the end values of both tweens, even the scaling
    // that was due to start on frame 10. Just the sequence's own completion callback runs. The
    // Complete call that follows finds it finished and must not raise a second "done".
    s.Kill(true);
    s.Complete();
    driver.Step(30);
    const Log expected = {{"done", 3}};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(T()->position().x, 10.0f);
    EXPECT_EQ(T()->localScale(), engine::Vec3(3, 3, 3));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ContentsAreFixedOnceItStarts)
{
    // The capture has to exist before the refused calls, since it counts the warnings they log.
    engine::LogCapture capture(engine::LogLevel::Warning);
    Sequence s = Sequence::Create().Append(TenFrameMove()).OnComplete(Mark("done"));
    driver.Step(1);
    s.AppendCallback(Mark("too late"));
    s.Append(Tweens::Scale(T(), 2.0f, 1.0f));
    EXPECT_EQ(capture.Count("already started"), 2);
    // This brings the test to frame 21. The sequence ended on frame 10, while the refused scaling
    // lasts a full second, or 60 frames, and so is the one tween still active.
    driver.Step(20);
    const Log expected = {{"done", 10}};
    EXPECT_EQ(log, expected);
    // The refused tween was never taken in and runs on its own.
    EXPECT_EQ(driver.engine().Service<engine::TweenManager>().ActiveCount(), 1);
}

TEST_F(SequenceTest, SequenceCallbackCanKillTheSequence)
{
    // Declared before the chain because the callback holds it by reference. The handle is assigned
    // once the chain is built, well before frame 4 calls Kill through it.
    Sequence s;
    s = Sequence::Create()
            .Append(TenFrameMove())
            .InsertCallback(Frames(4),
                            [&] {
                                log.emplace_back("kill", Frame());
                                // The kill happens inside the sequence's own update. A callback
                                // due at the same moment but added later must not run, nor the
                                // completion, while the move keeps the x = 4 it reached on this
                                // frame.
                                s.Kill();
                            })
            .InsertCallback(Frames(4), Mark("same time, after the kill"))
            .OnComplete(Mark("done"));
    driver.Step(20);
    const Log expected = {{"kill", 4}};
    EXPECT_EQ(log, expected);
    EXPECT_NEAR(T()->position().x, 4.0f, 1e-4f);
}

} // namespace
