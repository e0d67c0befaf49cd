/*
 * Drives an animator with hand-fed steps, or with whole frames of the test driver, and then checks
 * its time, loop index, playing state and events. The fixture listens to the completion and
 * trigger events of each animator its factory makes and gathers the names in two lists, which the
 * table tests clear before each case. Early tests cover how a step moves the time, wraps, stops
 * and fires triggers. The last ones build on the completion event, which routines and wait objects
 * listen to and must let go of again.
 */
#include <string>
#include <vector>

#include "KivoFixture.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "presentation/kivo/WaitForKivoAnimationComplete.h"

using namespace kivotest;

namespace {

class KivoPlaybackTest : public KivoTest {
protected:
    // One 24-fps sequence of `frames` frames with one drawn layer, plus a second sequence "other".
    RecordingAnimator* Make(int frames = 24, Json triggers = Json::array())
    {
        // With the default 24 frames at 24 fps "idle" lasts 1 s, and 20 frames at 10 fps make
        // "other" last 2 s. The expected times in the tests rest on these two lengths.
        Json main = Sequence("idle", 24, frames, Json::array({Layer("body", Json::array({Key(0)}))}));
        main["triggers"] = std::move(triggers);
        auto* animator = Import(Animation(
            Json::array({Item(1, "a", 1)}),
            Json::array(
                {main, Sequence("other", 10, 20, Json::array({Layer("body", Json::array({Key(0)}))}))})));
        // Both listeners write to the fixture, so animators made one after another in a test share
        // the same two lists.
        animator->AnimationCompleted.Add(
            [this](KivoBaseAnimator&, const KivoSequenceData& s) { completions.push_back(s.name); });
        animator->AnimationEventTriggered.Add([this](KivoBaseAnimator&, const KivoSequenceData&,
                                                     const KivoTriggerData& t) { fired.push_back(t.name); });
        return animator;
    }

    std::vector<std::string> completions;
    std::vector<std::string> fired;
};

struct CompletionCase {
    const char* what;
    KivoLoopType loopType;
    // For a loop, -1 sets no limit, while 0 and 1 both end playback after the first pass.
    int loopCount;
    bool reverse;
    bool pause;
    float startTime;
    int steps;
    // Not compared in the endless case, which expects 12 loops.
    float expectedTime;
    int expectedLoopIndex;
    int expectedCompletions;
};

// "loop 2" shows the counting: the fourth step reaches 1.2 s, wraps to 0.2 s and raises the index
// to 1. The seventh reaches 1.1 s, but the second pass was the last, so the time is held at 1.0 s,
// the index becomes 2 and one completion is raised. In reverse, 0.1 s less 0.3 s gives -0.2 s,
// which wraps to 0.8 s and also counts as a loop.
TEST_F(KivoPlaybackTest, CompletionByLoopTypeCountAndDirection)
{
    // Steps of 0.3 s through a 1 s sequence.
    const CompletionCase cases[] = {
        {"once, before the end", KivoLoopType::Once, -1, false, false, 0, 3, 0.9f, 0, 0},
        {"once, at the end", KivoLoopType::Once, -1, false, false, 0, 4, 1.0f, 0, 1},
        {"once, steps after the end", KivoLoopType::Once, -1, false, false, 0, 8, 1.0f, 0, 1},
        {"loop 2, first wrap", KivoLoopType::Loop, 2, false, false, 0, 4, 0.2f, 1, 0},
        {"loop 2, end of second pass", KivoLoopType::Loop, 2, false, false, 0, 7, 1.0f, 2, 1},
        {"loop endless", KivoLoopType::Loop, -1, false, false, 0, 40, 0.0f, 12, 0},
        {"loop count 0 ends the first pass", KivoLoopType::Loop, 0, false, false, 0, 4, 1.0f, 1, 1},
        {"loop count 1 ends the first pass", KivoLoopType::Loop, 1, false, false, 0, 4, 1.0f, 1, 1},
        {"reverse loop wraps below 0", KivoLoopType::Loop, -1, true, false, 0.1f, 1, 0.8f, 1, 0},
        {"reverse once stops at 0", KivoLoopType::Once, -1, true, false, 0.5f, 2, 0.0f, 0, 1},
        {"start beyond the end", KivoLoopType::Once, -1, false, false, 1.5f, 1, 1.0f, 0, 1},
        {"paused loop at its end wraps without advancing", KivoLoopType::Loop, -1, false, true, 1.0f, 1, 0.0f,
         1, 0},
        {"paused once at its end does not complete", KivoLoopType::Once, -1, false, true, 1.0f, 1, 1.0f, 0,
         0},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.what);
        completions.clear();
        auto* animator = Make();
        animator->SetSequence("idle", c.startTime, c.pause, c.reverse, c.loopType, c.loopCount);
        for (int i = 0; i < c.steps; ++i) {
            animator->StepFrame(0.3f);
        }
        // Forty steps of 0.3 s add up to about 12 s, right on a wrap point, where float rounding
        // can shift the time noticeably. That case is judged by its loop index and completion
        // count alone.
        if (c.expectedLoopIndex < 12) {
            EXPECT_NEAR(animator->currentSequenceTime(), c.expectedTime, 1e-5f);
        }
        EXPECT_EQ(animator->currentLoopIndex, c.expectedLoopIndex);
        EXPECT_EQ(static_cast<int>(completions.size()), c.expectedCompletions);
        // An animator that has completed no longer counts as playing, and neither does one that
        // was paused from the start.
        EXPECT_EQ(animator->IsPlaying(), !c.pause && c.expectedCompletions == 0);
    }
}

TEST_F(KivoPlaybackTest, TimeScaleAndReverseShapeTheStep)
{
    auto* animator = Make();
    animator->timeScale = 0.5f;
    animator->SetSequence("idle", 0.5f, false, true, KivoLoopType::Once, -1);
    animator->StepFrame(0.25f);
    // The step is scaled first and then subtracted: 0.25 s at half speed is 0.125 s, and 0.5 -
    // 0.125 = 0.375.
    EXPECT_FLOAT_EQ(animator->currentSequenceTime(), 0.375f);
}

struct TriggerCase {
    const char* what;
    float start;
    bool reverse;
    bool pause;
    // Step lengths in seconds, taken in turn, so that a case can stop exactly on a trigger and
    // then go on from it.
    std::vector<float> steps;
    std::vector<std::string> expected;
};

// Since a step includes both its start and its end, a trigger on the border of two steps fires in
// both. From 0.375 s a step of 0.125 s ends on "half" at 0.5 s, and the next step starts there and
// fires it again. When one step passes several triggers, the array decides the order: 0 to 0.3 s
// gives "quarter" before "eighth", although "eighth" comes earlier in time.
TEST_F(KivoPlaybackTest, TriggersFireWhenPassedWithBothEndsIncluded)
{
    // "half" at 0.5 s, then "quarter" at 0.25 s and "eighth" at 0.125 s, in this array order.
    const Json triggers =
        Json::array({Json{{"name", "half"}, {"frame", 12}}, Json{{"name", "quarter"}, {"frame", 6}},
                     Json{{"name", "eighth"}, {"frame", 3}}});
    // Apart from the 0.3 s step, the times are sums of powers of two, which floats hold exactly.
    // Landing on a trigger is therefore a true equality and not a matter of rounding.
    const TriggerCase cases[] = {
        {"forward across", 0.375f, false, false, {0.25f}, {"half"}},
        {"reverse across", 0.625f, true, false, {0.25f}, {"half"}},
        {"ending on it, then starting on it",
         0.25f + 0.125f,
         false,
         false,
         {0.125f, 0.125f},
         {"half", "half"}},
        {"reverse ending on it, then starting on it",
         0.625f,
         true,
         false,
         {0.125f, 0.125f},
         {"half", "half"}},
        {"two in one step fire in array order", 0.0f, false, false, {0.3f}, {"quarter", "eighth"}},
        {"missed", 0.0625f, false, false, {0.03125f}, {}},
        {"paused fires nothing", 0.5f, false, true, {0.25f}, {}},
    };
    for (const TriggerCase& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        auto* animator = Make(24, triggers);
        animator->SetSequence("idle", c.start, c.pause, c.reverse, KivoLoopType::Once, -1);
        for (float dt : c.steps) {
            animator->StepFrame(dt);
        }
        EXPECT_EQ(fired, c.expected);
    }
}

TEST_F(KivoPlaybackTest, ListenerChoosingAnotherSequenceIsDrawnInTheSameStep)
{
    // Frame 6 at 24 fps is 0.25 s, so the step of 0.3 s below passes it.
    auto* animator = Make(24, Json::array({Json{{"name", "go"}, {"frame", 6}}}));
    animator->AnimationEventTriggered.Add([](KivoBaseAnimator& a, const KivoSequenceData&,
                                             const KivoTriggerData&) { a.SetSequence("other", 0.5f, true); });
    animator->Play("idle");
    animator->StepFrame(0.3f);
    EXPECT_EQ(animator->currentSequence.name, "other");
    // The time the listener chose stands: the rest of the running step is not added to it, and the
    // new sequence is not moved on.
    EXPECT_FLOAT_EQ(animator->currentSequenceTime(), 0.5f);
    EXPECT_EQ(fired, std::vector<std::string>{"go"});
}

TEST_F(KivoPlaybackTest, PlayResumesOrRestartsAndPercentWrapsOrClamps)
{
    auto* animator = Make();
    animator->Play("idle");
    // Four steps of 0.3 s run past the 1 s end, so playback has completed before the next Play.
    for (int i = 0; i < 4; ++i) {
        animator->StepFrame(0.3f);
    }
    ASSERT_FALSE(animator->IsPlaying());
    // Without a name, Play starts a finished sequence again from 0. After a pause, as further
    // down, it goes on from the time reached.
    animator->Play();
    EXPECT_TRUE(animator->IsPlayingSequence("idle"));
    EXPECT_EQ(animator->currentSequenceTime(), 0.0f);
    animator->StepFrame(0.3f);
    animator->Pause();
    animator->Play();
    EXPECT_FLOAT_EQ(animator->currentSequenceTime(), 0.3f);

    animator->SetSequencePercent("other", 0.5f);
    EXPECT_EQ(animator->currentSequence.name, "other");
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_FLOAT_EQ(animator->currentSequenceTime(), 1.0f);
    // 1.5 is beyond the end. This sequence does not loop here, so the time is held at the full 2
    // s. Once it loops, the whole pass is dropped and 0.5 of 2 s leaves 1 s.
    animator->SetSequencePercent(1.5f);
    EXPECT_FLOAT_EQ(animator->currentSequenceTime(), 2.0f);
    animator->SetSequence("other", 0, true, false, KivoLoopType::Loop);
    animator->SetSequencePercent(1.5f);
    EXPECT_FLOAT_EQ(animator->currentSequenceTime(), 1.0f);

    animator->Stop();
    EXPECT_FALSE(animator->IsPlaying());
    EXPECT_EQ(animator->currentSequenceTime(), 0.0f);
}

TEST_F(KivoPlaybackTest, UnknownNamesFallBackToTheFirstSequenceExceptBackward)
{
    auto* animator = Make();
    animator->SetSequence("other");
    // The capture has to exist before Play, which writes the message.
    engine::LogCapture log;
    animator->Play("missing");
    EXPECT_TRUE(log.Contains("Sequence Does Not Exist: 'missing'. Using Sequence Instead: 'idle'"));
    EXPECT_TRUE(animator->IsPlayingSequence("idle"));

    animator->SetSequence("other");
    // Backward play with an unknown name does not fall back: "other" stays current and stopped.
    // With a known name it starts from the end, here 2 s.
    animator->PlayBackward("missing");
    EXPECT_EQ(animator->currentSequence.name, "other");
    EXPECT_FALSE(animator->IsPlaying());
    animator->PlayBackward("other");
    EXPECT_TRUE(animator->IsReverse());
    EXPECT_FLOAT_EQ(animator->currentSequenceTime(), 2.0f);
}

TEST_F(KivoPlaybackTest, AnimatorWithoutSequencesStepsAndDrawsWithoutHarm)
{
    engine::LogCapture log;
    auto* animator = Import(Animation(Json::array(), Json::array()));
    animator->Play("idle");
    animator->StepFrame(0.5f);
    // With no sequence there is no length to move within, so the time stays 0 whatever is asked
    // for.
    animator->SetCurrentSequenceTime(3.0f);
    EXPECT_EQ(animator->currentSequenceTime(), 0.0f);
    EXPECT_TRUE(log.Contains("Sequence Does Not Exist: 'idle'"));
    driver.Step(2);
}

TEST_F(KivoPlaybackTest, SceneStartSelectsTheDefaultSequenceAndPlaysWhenAsked)
{
    auto* animator = Make();
    animator->defaultSequenceIndex = 1;
    animator->defaultLoopType = KivoLoopType::Loop;
    animator->playAutomatically = true;
    // The defaults take effect in the first driver frame, so they must be set before it.
    driver.Step(1);
    EXPECT_TRUE(animator->IsPlayingSequence("other"));
    EXPECT_EQ(animator->currentLoopType, KivoLoopType::Loop);

    // A sequence chosen before the start is kept.
    auto* chosen = Make();
    chosen->defaultSequenceIndex = 1;
    chosen->SetSequence("idle", 0.25f);
    driver.Step(1);
    EXPECT_EQ(chosen->currentSequence.name, "idle");
    EXPECT_FALSE(chosen->IsPlaying());
}

// Owns the routines that wait for an animator.
class Waiter : public engine::Component {};

// Both pointers must stay valid until the wait ends, as the routine uses the counter only after it
// resumes.
engine::Routine CountAfterCompletion(KivoBaseAnimator* animator, int* counter)
{
    co_await animator->WaitForKivoAnimationComplete();
    ++*counter;
}

TEST_F(KivoPlaybackTest, TwoWaitersEndAtTheNextCompletion)
{
    auto* animator = Make();
    auto* waiter = eng().CreateObject("Waiter")->AddComponent<Waiter>();
    animator->Play("idle");
    int first = 0;
    int second = 0;
    waiter->StartRoutine(CountAfterCompletion(animator, &first));
    waiter->StartRoutine(CountAfterCompletion(animator, &second));
    // Taken after both routines have started and reached their wait, so the count holds the
    // fixture's listener and one for each waiter.
    const std::size_t listeners = animator->AnimationCompleted.Count();
    // The limit of 240 frames keeps a sequence that never ends from hanging the test. Inside the
    // loop neither waiter may have resumed yet.
    for (int frame = 0; frame < 240 && animator->IsPlaying(); ++frame) {
        EXPECT_EQ(first + second, 0);
        driver.Step(1);
    }
    ASSERT_FALSE(animator->IsPlaying());
    // No frame runs between the end of playback and these checks, so both waiters must have
    // resumed within the completing frame.
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(animator->AnimationCompleted.Count(), listeners - 2);

    // A later wait needs a later completion.
    int third = 0;
    waiter->StartRoutine(CountAfterCompletion(animator, &third));
    // The animator is already finished, but that does not satisfy a new wait: it needs an event
    // raised after it began to listen.
    driver.Step(5);
    EXPECT_EQ(third, 0);
    animator->Play("idle");
    driver.RunUntil([&] { return third == 1; }, 2.0, "the third waiter");
    EXPECT_EQ(first, 1);
}

TEST_F(KivoPlaybackTest, DroppedWaitObjectLeavesNoListener)
{
    auto* animator = Make();
    const std::size_t listeners = animator->AnimationCompleted.Count();
    {
        WaitForKivoAnimationComplete wait = animator->WaitForKivoAnimationComplete();
        EXPECT_TRUE(wait.keepWaiting());
        EXPECT_EQ(animator->AnimationCompleted.Count(), listeners + 1);
        // The listener must follow the move. The completion below has to reach the new object, and
        // leaving the scope, which destroys both objects, must remove the listener just once.
        WaitForKivoAnimationComplete moved = std::move(wait);
        EXPECT_TRUE(moved.keepWaiting());
        animator->Play("idle");
        animator->StepFrame(2.0f);
        EXPECT_FALSE(moved.keepWaiting());
    }
    EXPECT_EQ(animator->AnimationCompleted.Count(), listeners);
    {
        // Dropped before any completion, so its destructor has to remove the listener.
        WaitForKivoAnimationComplete unfinished = animator->WaitForKivoAnimationComplete();
    }
    EXPECT_EQ(animator->AnimationCompleted.Count(), listeners);
}

} // namespace
