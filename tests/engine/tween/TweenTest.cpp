/*
 * Runs tweens against a live engine frame by frame and checks when they write, call back, finish
 * or die. A test builds a tween through the Tweens factories, advances the fixture's driver, then
 * reads the outcome from the transform, from variables the callbacks captured, from the returned
 * handle or from the TweenManager's counts. The expected frame numbers rest on a step of 1/60
 * second, so one second is 60 frames. Callbacks capture locals of the test body by reference, so a
 * tween may get no more steps once those locals are gone.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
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
using engine::Tweens;
using engine::Vec3;

class TweenTest : public testing::Test {
protected:
    // frameCount() is a static of Time and need not be zero when a test begins, so its value is
    // stored and Frame() counts from there. No step is run here, which makes a tween created at
    // the top of a test start at frame 0.
    void SetUp() override
    {
        box = driver.engine().CreateObject("Box");
        base = engine::Time::frameCount();
    }

    // Frames run since the test began.
    int Frame() const { return static_cast<int>(engine::Time::frameCount() - base); }
    engine::Transform* T() const { return box->transform(); }
    engine::TweenManager& Manager() { return driver.engine().Service<engine::TweenManager>(); }

    tz::TestDriver driver;
    engine::GameObject* box = nullptr;
    int64_t base = 0;
};

TEST_F(TweenTest, CompletesOnceOnTheFrameItsTimeRunsOutAndLandsExactly)
{
    struct Case {
        float seconds;
        // Counted from the frame on which the tween was made. A length of zero gives 1, because
        // the tween waits for the next step instead of finishing inside the factory call.
        int completionFrame;
    };
    // 1.5 frames long: the second frame overshoots the end.
    for (Case c : {Case{1.0f, 60}, Case{0.025f, 2}, Case{0.0f, 1}}) {
        std::vector<float> values;
        std::vector<int> completions;
        Tweens::Value(0.3f, 2.7f, c.seconds, [&](float v) { values.push_back(v); })
            .SetEase(Ease::OutBack)
            .OnComplete([&] { completions.push_back(Frame()); });
        int start = Frame();
        // The five extra frames would expose a second completion or a write after the end. They
        // also let the tween finish before the vectors it captured leave scope.
        driver.Step(c.completionFrame + 5);
        ASSERT_EQ(completions.size(), 1u) << c.seconds;
        EXPECT_EQ(completions[0] - start, c.completionFrame) << c.seconds;
        EXPECT_EQ(values.back(), 2.7f) << c.seconds;
        // One write per frame, the last frame included, and none when the tween is made: 0.025
        // seconds gives two writes.
        EXPECT_EQ(static_cast<int>(values.size()), c.completionFrame) << c.seconds;
    }
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, StartValueIsReadAfterTheDelay)
{
    T()->SetPosition({1, 0, 0});
    std::vector<int> starts;
    // With SetRelative the target is an offset, added to the position found when the delay ends.
    // Delay and movement take 5 + 10 frames; the steps below add up to 24.
    Tweens::Move(T(), {0.5f, 0.25f, 0}, 10.0f / 60.0f).SetRelative().SetDelay(5.0f / 60.0f).OnStart([&] {
        starts.push_back(Frame());
    });
    driver.Step(3);
    T()->SetPosition({2, 0, 0}); // moved by someone else while the tween waits
    driver.Step(1);
    EXPECT_EQ(T()->position(), Vec3(2, 0, 0));
    driver.Step(20);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], 5);
    // Start 2 plus offset 0.5 gives 2.5. A start read when the tween was made would give 1.5,
    // since the box stood at x = 1 then.
    EXPECT_EQ(T()->position(), Vec3(2.0f + 0.5f, 0.25f, 0));
}

TEST_F(TweenTest, LoopsLandOnTheRightEnd)
{
    struct Case {
        int loops;
        LoopType type;
        // Yoyo turns round after each loop: two loops run 0.1, 0.9, 0.1 and end at the start
        // value, three end at 0.9. Restart begins each loop at 0.1 again, so it ends at 0.9.
        float expected;
    };
    for (Case c :
         {Case{2, LoopType::Yoyo, 0.1f}, Case{3, LoopType::Yoyo, 0.9f}, Case{3, LoopType::Restart, 0.9f}}) {
        // Both begin outside the range 0.1 to 0.9, so a setter that never ran fails the checks.
        float value = -1.0f;
        float lowest = 10.0f;
        int completions = 0;
        Tweens::Value(0.1f, 0.9f, 0.5f,
                      [&](float v) {
                          value = v;
                          lowest = std::min(lowest, v);
                      })
            .SetEase(Ease::InOutSine)
            .SetLoops(c.loops, c.type)
            .OnComplete([&] { ++completions; });
        driver.RunFor(0.5 * c.loops + 0.2);
        EXPECT_EQ(value, c.expected) << c.loops;
        EXPECT_EQ(completions, 1) << c.loops;
        EXPECT_LT(lowest, 0.15f) << "each loop passes near the start";
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete)
{
    int completions = 0;
    // A loop count of -1 means no end. The 3 seconds below hold 30 loops of 0.1 second, and the
    // end of a single loop must not count as a completion.
    engine::Tween t =
        Tweens::Scale(T(), 2.0f, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    driver.RunFor(3.0);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completions, 0);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreATimeScaleOfZero)
{
    float scaled = 0.0f;
    float unscaled = 0.0f;
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; });
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }).SetUnscaled();
    bool called = false;
    Tweens::DelayedCall(
        0.25f, [&] { called = true; }, true);
    // Set after the tweens are made, so the scale has to take effect during the steps and not be
    // fixed at creation.
    engine::Time::SetTimeScale(0.0f);
    driver.RunFor(1.0);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(called);
    // The scale is set through a static of Time, so it is put back for whatever runs next. The
    // checks above are EXPECTs, which do not leave the test when they fail, so this line is
    // reached.
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TweenTest, DestroyedTargetStopsWithoutCallingBack)
{
    int updates = 0;
    int completions = 0;
    engine::Tween t =
        Tweens::MoveX(T(), 10.0f, 1.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    // A Value tween has no object to follow, so SetLink ties its life to the box. A null setter is
    // allowed: the tween then just keeps time and calls back.
    engine::Tween colour =
        Tweens::Value(0.0f, 1.0f, 1.0f, nullptr).SetLink(*box).OnComplete([&] { ++completions; });
    driver.Step(10);
    driver.engine().Destroy(box);
    driver.Step(1); // the object works until the end-of-frame flush
    int seen = updates;
    // Twice the length of both tweens, so either would have completed by now if it were still
    // running.
    driver.RunFor(2.0);
    EXPECT_EQ(updates, seen);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(colour.IsActive());
    EXPECT_EQ(Manager().ActiveCount(), 0);
    // Controls on an orphaned tween are harmless.
    t.Complete();
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, TweensFromBeforeADeactivationEndSilentlyWhenTheObjectComesBack)
{
    // A pooled object taken out again must not resume a tween of its earlier life; a fade that ends
    // by deactivating its object still lets the tweens of its children finish.
    engine::GameObject* child = driver.engine().CreateObject("Child", box);
    int completions = 0;
    engine::Tween own = Tweens::MoveX(T(), 10.0f, 1.0f).OnComplete([&] { ++completions; });
    engine::Tween childs = Tweens::MoveX(child->transform(), 5.0f, 1.0f).OnComplete([&] { ++completions; });
    engine::Tween shortFade =
        Tweens::MoveY(child->transform(), 2.0f, 0.1f).OnComplete([&] { ++completions; });
    engine::GameObject* other = driver.engine().CreateObject("Other");
    engine::Tween unrelated = Tweens::MoveX(other->transform(), 3.0f, 0.5f);
    driver.Step(10);
    box->SetActive(false);
    EXPECT_TRUE(own.IsActive());
    driver.Step(10);
    EXPECT_FLOAT_EQ(child->transform()->position().y, 2.0f) << "a tween ending while inactive finishes";
    EXPECT_EQ(completions, 1);

    box->SetActive(true);
    // Checked without a step in between: SetActive(true) ends the old tweens within the call. The
    // child's tween goes too, although only its parent was switched.
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(childs.IsActive());
    const float reusedAt = T()->position().x;
    driver.RunFor(2.0);
    EXPECT_EQ(T()->position().x, reusedAt);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(other->transform()->position().x, 3.0f);

    // A tween started on the inactive object (a pool preparing it) is kept.
    box->SetActive(false);
    // What counts is the order. This tween begins after the deactivation, so the reactivation
    // leaves it alone, whereas own began before one and was ended.
    engine::Tween prepared = Tweens::MoveX(T(), 1.0f, 0.5f);
    box->SetActive(true);
    driver.RunFor(0.6);
    EXPECT_FLOAT_EQ(T()->position().x, 1.0f);
}

TEST_F(TweenTest, KillingInsideCallbacksIsAllowed)
{
    // Killed by its own step callback: no completion.
    engine::Tween self;
    int updates = 0;
    int completions = 0;
    // The callback reaches its tween through the handle variable, captured by reference. That
    // works because no callback runs before the first Step, and by then the assignment has stored
    // the handle.
    self = Tweens::Value(0.0f, 1.0f, 1.0f, nullptr)
               .OnUpdate([&] {
                   if (++updates == 3) {
                       self.Kill();
                   }
               })
               .OnComplete([&] { ++completions; });
    // Completed by its own step callback: exactly one completion, at the end value.
    engine::Tween finisher;
    float last = 0.0f;
    int finished = 0;
    finisher = Tweens::Value(0.0f, 8.0f, 1.0f, [&](float v) {
                   last = v;
               }).OnUpdate([&] {
                     // Kill(true) completes the tween before ending it: the end value 8 is written
                     // and OnComplete runs, here from inside the tween's own update.
                     finisher.Kill(true);
                 }).OnComplete([&] { ++finished; });
    // A completion that kills its own tween by id and starts a new one.
    int follow = 0;
    Tweens::Value(0.0f, 1.0f, 2.0f / 60.0f, nullptr).SetId(7).OnComplete([&] {
        Manager().KillById(7);
        Tweens::Value(0.0f, 1.0f, 0.0f, nullptr).OnComplete([&] { ++follow; });
    });
    driver.Step(10);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(last, 8.0f);
    EXPECT_EQ(follow, 1);
    EXPECT_EQ(Manager().ActiveCount(), 0);
}

TEST_F(TweenTest, ControlsCompleteKillPauseAndPlay)
{
    int completions = 0;
    engine::Tween t = Tweens::MoveLocal(T(), {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    driver.Step(30);
    // 30 of 60 frames. The 30 paused frames below do not count, so 15 more after Play make 45 of
    // 60, or 0.75.
    EXPECT_NEAR(t.ElapsedPercentage(), 0.5f, 1e-4f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    Vec3 held = T()->localPosition();
    driver.Step(30);
    EXPECT_EQ(T()->localPosition(), held);
    t.Play();
    driver.Step(15);
    EXPECT_NEAR(t.ElapsedPercentage(), 0.75f, 1e-4f);
    // Only this first call finds a live tween. The second Complete and the Kill(true) must do
    // nothing, or the counter would pass 1.
    t.Complete();
    t.Complete();
    t.Kill(true);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(T()->localPosition(), Vec3(4, 0, 0));

    // Killed without completing: stays where it was, no completion.
    engine::Tween k = Tweens::MoveLocal(T(), {0, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    driver.Step(10);
    k.Kill();
    Vec3 where = T()->localPosition();
    driver.Step(10);
    EXPECT_EQ(T()->localPosition(), where);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, TweensOfATargetAndByIdAreControlledTogether)
{
    engine::GameObject* other = driver.engine().CreateObject("Other");
    int completions = 0;
    Tweens::MoveX(T(), 5.0f, 1.0f);
    Tweens::Scale(T(), 3.0f, 1.0f).OnComplete([&] { ++completions; });
    // Carries the box's instance id but targets the other object. It is left out of the counts for
    // the box, so ids and targets are matched separately.
    Tweens::MoveX(other->transform(), 5.0f, 1.0f).SetId(box->GetInstanceID());
    EXPECT_EQ(Manager().CountTweensOf(box), 2);
    EXPECT_EQ(Manager().CountTweensOf(T()), 2);

    EXPECT_EQ(Tweens::Pause(box), 2);
    driver.Step(10);
    EXPECT_EQ(T()->position().x, 0.0f);
    EXPECT_GT(other->transform()->position().x, 0.0f);
    EXPECT_EQ(Tweens::Play(T()), 2);

    // The result counts tweens ended, not callbacks run: two end, but just the scale tween has an
    // OnComplete.
    EXPECT_EQ(Tweens::Kill(box, true), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(T()->localScale(), Vec3(3, 3, 3));
    EXPECT_EQ(Tweens::KillById(box->GetInstanceID()), 1);
    EXPECT_EQ(Manager().ActiveCount(), 0);

    // A completion may re-enter the manager while it is completing a target's tweens.
    int finished = 0;
    // This inner Kill can complete the MoveY tween while the outer Kill is still at work, and the
    // outer call must not complete it again. MoveZ starts in the middle of that call and must
    // survive it; a z of 2 in the check below would mean it had been completed as well.
    Tweens::MoveX(T(), 1.0f, 1.0f).OnComplete([&] {
        ++finished;
        Tweens::Kill(box, true);
        Tweens::MoveZ(T(), 2.0f, 1.0f);
    });
    Tweens::MoveY(T(), 1.0f, 1.0f).OnComplete([&] { ++finished; });
    Tweens::Kill(box, true);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(T()->position(), Vec3(1, 1, 0));
    EXPECT_EQ(Manager().CountTweensOf(box), 1);
}

// Each one-axis tween writes its axis of its own vector, read half way and at the end, under a parent
// that is moved and scaled so that world and local positions differ; the other axes and vectors
// keep their values.
TEST_F(TweenTest, OneAxisTweensWriteOnlyTheirAxisOfTheirVector)
{
    using Factory = engine::Tween (*)(engine::Transform*, float, float);
    enum class Of {
        World,
        Local,
        Scale
    };
    struct Case {
        const char* name;
        Factory make;
        Of of;
        int axis;
    };
    const Case cases[] = {
        {"MoveX", &Tweens::MoveX, Of::World, 0},           {"MoveY", &Tweens::MoveY, Of::World, 1},
        {"MoveZ", &Tweens::MoveZ, Of::World, 2},           {"MoveLocalX", &Tweens::MoveLocalX, Of::Local, 0},
        {"MoveLocalY", &Tweens::MoveLocalY, Of::Local, 1}, {"MoveLocalZ", &Tweens::MoveLocalZ, Of::Local, 2},
        {"ScaleX", &Tweens::ScaleX, Of::Scale, 0},         {"ScaleY", &Tweens::ScaleY, Of::Scale, 1},
        {"ScaleZ", &Tweens::ScaleZ, Of::Scale, 2},
    };
    auto read = [](engine::Transform* t, Of of) {
        return of == Of::World ? t->position() : (of == Of::Local ? t->localPosition() : t->localScale());
    };
    auto axis = [](Vec3 v, int a) { return a == 0 ? v.x : (a == 1 ? v.y : v.z); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* parent = driver.engine().CreateObject("Parent");
        parent->transform()->SetPosition({10, 20, 30});
        parent->transform()->SetLocalScale({2, 2, 2});
        engine::GameObject* child = driver.engine().CreateObject("Child", parent);
        engine::Transform* t = child->transform();
        // With the parent at (10, 20, 30) and scale 2, local (1, 2, 3) is world (12, 24, 36), so a
        // factory that mixed up the two spaces would start from a different number.
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalScale({4, 5, 6});
        const Vec3 world = t->position();
        const Vec3 local = t->localPosition();
        const Vec3 scale = t->localScale();
        const Vec3 start = read(t, c.of);
        c.make(t, 100.0f, 1.0f).SetEase(Ease::Linear);
        driver.RunFor(0.5);
        // MoveX goes from 12 to 100 and should be at 56, MoveLocalX from 1 to 100 at 50.5. The
        // tolerance of 0.5 is less than one frame of travel, which is 64 / 60 for MoveZ, the
        // shortest way.
        const float expectedMid = axis(start, c.axis) + (100.0f - axis(start, c.axis)) * 0.5f;
        EXPECT_NEAR(axis(read(t, c.of), c.axis), expectedMid, 0.5f);
        driver.RunFor(0.6);
        Vec3 expected = start;
        (c.axis == 0 ? expected.x : (c.axis == 1 ? expected.y : expected.z)) = 100.0f;
        const Vec3 end = read(t, c.of);
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(axis(end, a), axis(expected, a), 1e-3f) << "axis " << a;
        }
        if (c.of == Of::Scale) {
            EXPECT_EQ(t->localPosition(), local);
            EXPECT_EQ(t->position(), world);
        } else {
            EXPECT_EQ(t->localScale(), scale);
        }
        if (c.of == Of::Local) {
            EXPECT_NE(t->position(), world); // a local write moves the world position too
        }
        driver.engine().Destroy(parent);
        driver.Step(1);
    }
}

TEST_F(TweenTest, BlendableMovesAddUp)
{
    T()->SetPosition({1, 1, 0});
    // Each tween adds its own progress to the position instead of setting it, so the three can
    // overlap. From (1, 1), x is 1 + 2 + 1 = 4 and y is 1 - 3 + 1 = -1. Summing many small steps
    // collects rounding, hence the tolerance below.
    Tweens::BlendableMoveBy(T(), {2, 0, 0}, 0.5f).SetEase(Ease::Linear);
    Tweens::BlendableMoveBy(T(), {0, -3, 0}, 0.25f).SetEase(Ease::OutCubic);
    Tweens::BlendableMoveBy(T(), {1, 1, 0}, 0.5f).SetDelay(0.1f);
    driver.RunFor(1.0);
    EXPECT_NEAR(T()->position().x, 4.0f, 1e-5f);
    EXPECT_NEAR(T()->position().y, -1.0f, 1e-5f);
}

TEST_F(TweenTest, RotationModesTurnTheRequestedWay)
{
    struct Case {
        float from;
        float to;
        engine::RotateMode mode;
        bool relative;
        float midway; // angle read half way, normalised
        float end;
    };
    // From 350 to 10, Shortest climbs 20 degrees through 0, while Plain runs the number down
    // through 180. A relative 720 from 10 makes two full turns: half way is 370, which reads as
    // 10. Beyond360 to 270 keeps the long way through 135 instead of going back through 315.
    const Case cases[] = {
        {350.0f, 10.0f, engine::RotateMode::Shortest, false, 0.0f, 10.0f},
        {350.0f, 10.0f, engine::RotateMode::Plain, false, 180.0f, 10.0f},
        {10.0f, 720.0f, engine::RotateMode::Beyond360, true, 10.0f, 10.0f},
        {0.0f, 270.0f, engine::RotateMode::Beyond360, false, 135.0f, 270.0f},
    };
    for (const Case& c : cases) {
        T()->SetEulerAngles({0, 0, c.from});
        std::vector<float> seen;
        Tweens::Rotate(T(), c.to, 1.0f, c.mode).SetEase(Ease::Linear).SetRelative(c.relative).OnUpdate([&] {
            seen.push_back(T()->eulerAngles().z);
        });
        driver.RunFor(1.0);
        ASSERT_EQ(seen.size(), 60u);
        // Index 29 is the 30th of 60 updates, and OnUpdate runs after that frame's angle is
        // written. DeltaAngle measures across the wrap, so 359.999 and 0 count as close.
        EXPECT_NEAR(engine::DeltaAngle(seen[29], c.midway), 0.0f, 0.01f) << c.from << "->" << c.to;
        EXPECT_NEAR(engine::DeltaAngle(T()->eulerAngles().z, c.end), 0.0f, 1e-3f);
    }
}

TEST_F(TweenTest, PathAndPunchEndWhereTheyShould)
{
    T()->SetPosition({0, 0, 3});
    // The position held when the tween starts becomes the first point, which gives the route (0,
    // 0, 3), (-6, 2, 3), (-8, 0, 3). Until that start PathPointAt returns an empty optional.
    engine::Tween path = Tweens::Path(T(), {{-6, 2, 3}, {-8, 0, 3}}, 0.5f, 10).SetEase(Ease::OutCubic);
    EXPECT_FALSE(path.PathPointAt(0.5f).has_value()) << "the path is laid out when the tween starts";
    driver.Step(1);
    ASSERT_TRUE(path.PathPointAt(1.0f).has_value());
    EXPECT_EQ(*path.PathPointAt(1.0f), Vec3(-8, 0, 3));
    EXPECT_EQ(*path.PathPointAt(0.0f), Vec3(0, 0, 3));
    float highest = 0.0f;
    path.OnUpdate([&] { highest = std::max(highest, T()->position().y); });
    driver.RunFor(0.5);
    EXPECT_FALSE(path.IsActive());
    EXPECT_EQ(T()->position(), Vec3(-8, 0, 3));
    EXPECT_GT(highest, 1.8f);

    T()->SetLocalScale({1, 1, 1});
    float widest = 1.0f;
    float narrowest = 1.0f;
    Tweens::PunchScale(T(), {0.5f, 0, 0}, 0.5f, 10, 1.0f).SetEase(Ease::Linear).OnUpdate([&] {
        widest = std::max(widest, T()->localScale().x);
        narrowest = std::min(narrowest, T()->localScale().x);
    });
    driver.RunFor(0.6);
    EXPECT_EQ(T()->localScale(), Vec3(1, 1, 1));
    EXPECT_GT(widest, 1.3f);
    EXPECT_LT(narrowest, 0.8f) << "elasticity 1 swings past the start";
}

TEST_F(TweenTest, DelayedCallFiresOnTimeOrNotAtAllWhenCancelled)
{
    std::vector<int> fired;
    Tweens::DelayedCall(0.5f, [&] { fired.push_back(Frame()); });
    // -1 cannot be a frame number, so it would stand out in fired. The call is due on frame 15 and
    // is killed on frame 10.
    engine::Tween cancelled = Tweens::DelayedCall(0.25f, [&] { fired.push_back(-1); });
    driver.Step(10);
    cancelled.Kill();
    driver.RunFor(1.0);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], 30);
}

TEST_F(TweenTest, WholeNumberValuesStepToTheNearest)
{
    std::vector<int> values;
    // Linear 0..4 over 10 frames: 0.4, 0.8, 1.2, ... 4.0.
    Tweens::Value(0, 4, 10.0f / 60.0f, [&](int v) { values.push_back(v); }).SetEase(Ease::Linear);
    driver.Step(12);
    EXPECT_EQ(values, (std::vector<int>{0, 1, 1, 2, 2, 2, 3, 3, 4, 4}));
}

TEST_F(TweenTest, ThrowingCallbackIsLoggedAndTheTweenGoesOn)
{
    engine::LogCapture capture(engine::LogLevel::Error);
    int completions = 0;
    // Throws on each of the three frames, the last one included, and the completion must still
    // follow.
    Tweens::Value(0.0f, 1.0f, 3.0f / 60.0f, [](float) { throw std::runtime_error("boom"); }).OnComplete([&] {
        ++completions;
    });
    driver.Step(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(capture.Count("boom"), 3);
}

// A component with a colour, the way sprites, texts and images expose theirs.
class Tinted final : public engine::Component {
public:
    // Tinted has no colour interface among its bases, so ColorTo and Fade depend on members with
    // these names.
    engine::Color color() const { return tint; }
    void SetColor(engine::Color c) { tint = c; }
    engine::Color tint = engine::Color::White();
};

// A component with its own alpha, like a canvas group.
class Group final : public engine::Component {
public:
    float alpha() const { return value; }
    void SetAlpha(float a) { value = a; }
    float value = 1.0f;
};

TEST_F(TweenTest, ColourAndAlphaFadesWorkOnAnyComponentWithThoseProperties)
{
    auto* tinted = box->AddComponent<Tinted>();
    auto* group = box->AddComponent<Group>();
    Tweens::ColorTo(tinted, engine::Color(1, 0, 0, 0.5f), 0.25f);
    Tweens::Fade(group, 0.0f, 0.25f);
    driver.RunFor(0.2);
    // Starts while ColorTo still has 0.05 seconds to run. ColorTo lands on alpha 0.5 at 0.25
    // seconds, this one on 0 at 0.45, so it has the last word on alpha and leaves the red alone.
    Tweens::Fade(tinted, 0.0f, 0.25f); // a colour's alpha alone, later
    driver.RunFor(0.5);
    EXPECT_EQ(tinted->tint, engine::Color(1, 0, 0, 0));
    EXPECT_EQ(group->value, 0.0f);
    EXPECT_EQ(Tweens::Kill(tinted), 0);
}

TEST_F(TweenTest, NullTargetGivesAnEmptyHandle)
{
    engine::LogCapture capture(engine::LogLevel::Warning);
    // The factory returns an empty handle, and the chained calls accept it without effect. The
    // single warning counted below shows that they add none of their own.
    engine::Tween t = Tweens::Move(nullptr, {1, 1, 0}, 1.0f).SetEase(Ease::InQuad).OnComplete([] {});
    EXPECT_FALSE(t.IsValid());
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(capture.Count("no target"), 1);
}

} // namespace
