/*
 * Checks how clip players step through their frames, using SpriteRendAnim for sprites and
 * TransformAnim for key poses. A player is set up through its public fields, and its start then
 * picks the initial clip, either in the first driver->Step or earlier when a call such as
 * GetTotalFrames needs it. The frame that runs the start also advances the clip, which is why a
 * playing 100 fps clip already stands on frame 1 after one step. Most expectations compare
 * curFrame with the sprite or pose actually shown, so state and picture cannot drift apart
 * unnoticed.
 */
#include "ViewsFixture.h"

#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "presentation/SpriteRendAnim.h"
#include "presentation/TransformAnim.h"

namespace tz {
namespace {

using engine::LogCapture;
using engine::LogLevel;

// A sprite player on an object with a sprite renderer: clip "walk" of 4 frames and clip "jump" of 2, both
// at 100 fps, so with 1/60 s frames each frame step advances exactly one frame.
class CoreAnimTest : public ViewsFixture {
protected:
    // Returns a player that has not started yet, so a test can still change its fields before the
    // first step. The two parameters shape "walk" only. The members renderer and walkFrames are
    // overwritten by each call and so describe the newest player.
    SpriteRendAnim* MakePlayer(float fps = 100.0f, int frames = 4)
    {
        engine::GameObject* object = Make("Player");
        renderer = object->AddComponent<engine::SpriteRenderer>();
        walkFrames = Sprites(frames);
        SpriteRendAnim* player = object->AddComponent<SpriteRendAnim>();
        SpriteRendAnim::SpriteRendAnimDef walk;
        walk.name = "walk";
        // At 100 fps a frame lasts 0.01 s, less than the 0.0167 s of an engine frame, and a step
        // advances once at most, so the surplus never skips a frame.
        walk.fps = fps;
        walk.frames = walkFrames;
        SpriteRendAnim::SpriteRendAnimDef jump;
        jump.name = "jump";
        jump.fps = 100.0f;
        // These sprites are not kept, so ShownIndex gives -1 while "jump" is showing.
        jump.frames = Sprites(2);
        player->animations = {walk, jump};
        player->initialAnimation = "walk";
        player->playOnStart = true;
        return player;
    }

    // Gives the index in "walk" of the sprite on the renderer, found by pointer, or -1 when it
    // shows something else or nothing.
    int ShownIndex() const
    {
        for (size_t i = 0; i < walkFrames.size(); ++i) {
            if (renderer->sprite() == walkFrames[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    engine::SpriteRenderer* renderer = nullptr;
    std::vector<std::shared_ptr<engine::Sprite>> walkFrames;
};

// One row of the playback table: the settings applied before the start, then what must be seen
// frame by frame and at the end.
struct PlaybackCase {
    // Also used as the suffix of the generated test's name, so it must be unique and a valid
    // identifier part without spaces.
    const char* name;
    bool loop;
    bool reversed;
    // The answer runPausedQuery gives; playDuringPause decides whether the player heeds it.
    bool runPaused;
    bool playDuringPause;
    float fps;
    // Frame after each of the first frames of the engine (the start runs in the first).
    std::vector<int> frames;
    bool playingAtEnd;
    int finishCalls;
};

// The case's name, so the test's full name reads the same in every build.
void PrintTo(const PlaybackCase& c, std::ostream* os)
{
    *os << c.name;
}

class CoreAnimPlaybackTest : public CoreAnimTest, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(CoreAnimPlaybackTest, StepsOneFramePerStepAndEndsAsTold)
{
    const PlaybackCase& c = GetParam();
    SpriteRendAnim* player = MakePlayer(c.fps);
    player->playLoop = c.loop;
    player->playReversed = c.reversed;
    player->playDuringPause = c.playDuringPause;
    if (c.runPaused) {
        // The query is static, so it answers for every player and not just this one.
        CoreAnim::runPausedQuery = [] { return true; };
    }
    int finishCalls = 0;
    // Set before the first step, because a reversed clip without loop starts on frame 0 and can
    // end at once.
    player->SetOnFinish([&finishCalls] { ++finishCalls; });

    std::vector<int> seen;
    // The length of the expected list also sets how many engine frames the case runs.
    for (size_t i = 0; i < c.frames.size(); ++i) {
        driver->Step(1);
        seen.push_back(player->curFrame);
        EXPECT_EQ(ShownIndex(), player->curFrame) << "after frame " << i;
    }
    EXPECT_EQ(seen, c.frames);
    EXPECT_EQ(player->GetIsPlaying(), c.playingAtEnd);
    EXPECT_EQ(finishCalls, c.finishCalls);
}

// The 25 fps row shows that leftover time is carried on. Three steps give 0.05 s, which passes
// 0.04 s, shows frame 1 and leaves 0.01 s; two more steps reach about 0.043 s and show frame 2.
// The remainder is then only 0.003 s, so frame 3 takes three steps to come.
INSTANTIATE_TEST_SUITE_P(
    Clips, CoreAnimPlaybackTest,
    ::testing::Values(
        PlaybackCase{"LoopWrapsAround", true, false, false, false, 100.0f, {1, 2, 3, 0, 1, 2}, true, 0},
        PlaybackCase{"OnceStopsOnLastFrame", false, false, false, false, 100.0f, {1, 2, 3, 3, 3}, false, 1},
        PlaybackCase{"ReversedLoopWrapsToEnd", true, true, false, false, 100.0f, {3, 2, 1, 0, 3}, true, 0},
        PlaybackCase{"ReversedOnceEndsAtFrameZero", false, true, false, false, 100.0f, {0, 0, 0}, false, 1},
        PlaybackCase{"RunPauseHoldsTheClip", true, false, true, false, 100.0f, {0, 0, 0}, true, 0},
        PlaybackCase{"PlayDuringPauseSteps", true, false, true, true, 100.0f, {1, 2, 3}, true, 0},
        PlaybackCase{"ZeroFpsNeverAdvances", true, false, false, false, 0.0f, {0, 0, 0}, true, 0},
        // 25 fps on 1/60 s frames: 0.04 s per frame, one advance per step at most.
        PlaybackCase{"RateAccumulatesAcrossSteps",
                     true,
                     false,
                     false,
                     false,
                     25.0f,
                     {0, 0, 1, 1, 2, 2, 2, 3, 3, 0},
                     true,
                     0}),
    [](const ::testing::TestParamInfo<PlaybackCase>& param) { return std::string(param.param.name); });

TEST_F(CoreAnimTest, FinishCallbackMaySelectAnotherClip)
{
    SpriteRendAnim* player = MakePlayer();
    player->playLoop = false;
    int finishCalls = 0;
    // The callback changes the clip from inside the player's own step, so the player must not
    // overwrite the new clip or its playing state once the callback returns.
    player->SetOnFinish([&] {
        ++finishCalls;
        player->SetAnim("jump");
    });
    // Three steps reach the last frame, 3, and the fourth runs off the end and finishes the clip.
    driver->Step(4);
    EXPECT_EQ(finishCalls, 1);
    EXPECT_EQ(player->curAnim, 1);
    EXPECT_TRUE(player->GetIsPlaying());
}

TEST_F(CoreAnimTest, SelectingTheCurrentClipRestartsOnlyWhenForced)
{
    SpriteRendAnim* player = MakePlayer();
    player->playLoop = false;
    driver->Step(5);
    ASSERT_FALSE(player->GetIsPlaying());
    ASSERT_EQ(player->curFrame, 3);

    // Clip 0 is already current, so without force this does nothing, even though the clip has
    // ended.
    player->SetAnim(0);
    EXPECT_FALSE(player->GetIsPlaying());
    EXPECT_EQ(player->curFrame, 3);

    player->SetAnim(0, true);
    EXPECT_TRUE(player->GetIsPlaying());
    EXPECT_EQ(player->curFrame, 0);
    // The forced restart shows frame 0 at once, without waiting for a step.
    EXPECT_EQ(ShownIndex(), 0);
}

TEST_F(CoreAnimTest, ZeroFpsFreezesUntilAnotherClipIsSelected)
{
    SpriteRendAnim* player = MakePlayer();
    driver->Step(2);
    LogCapture log(LogLevel::Warning);
    // Freezes on frame 2, where the two steps before left it.
    player->SetFPS(0.0f);
    driver->Step(3);
    EXPECT_EQ(player->curFrame, 2);
    EXPECT_TRUE(log.Contains("freezes"));

    // The new clip brings its own 100 fps, so the rate of 0 set above does not outlive the change
    // of clip.
    player->SetAnim("jump");
    driver->Step(1);
    EXPECT_EQ(player->curAnim, 1);
    EXPECT_EQ(player->curFrame, 1);
}

TEST_F(CoreAnimTest, StopWithResetShowsFrameZeroAndStaysStopped)
{
    SpriteRendAnim* player = MakePlayer();
    driver->Step(2);
    // The reset puts frame 0 on the renderer within the call; the steps after it only prove that
    // nothing moves on.
    player->Stop(true);
    EXPECT_EQ(player->curFrame, 0);
    EXPECT_EQ(ShownIndex(), 0);
    driver->Step(3);
    EXPECT_EQ(player->curFrame, 0);
    EXPECT_FALSE(player->GetIsPlaying());
}

TEST_F(CoreAnimTest, InitialClipWithoutPlayOnStartWaitsUnlessAPlayWasAsked)
{
    for (const bool askedToPlay : {false, true}) {
        SpriteRendAnim* player = MakePlayer();
        player->playOnStart = false;
        if (askedToPlay) {
            // Asked for before the start has run, so the start has to honour it although
            // playOnStart is off.
            player->Play();
        }
        driver->Step(2);
        // The initial clip is selected in both rounds; only the playing differs.
        EXPECT_EQ(player->curAnim, 0) << askedToPlay;
        EXPECT_EQ(player->GetIsPlaying(), askedToPlay);
        EXPECT_EQ(player->curFrame, askedToPlay ? 2 : 0);
        EXPECT_EQ(ShownIndex(), player->curFrame);
        Eng().Destroy(player->gameObject());
        // Lets the destroy take effect before the next round makes another player.
        driver->Step(1);
    }
}

TEST_F(CoreAnimTest, PauseAndResumeKeepTheFrame)
{
    SpriteRendAnim* player = MakePlayer();
    driver->Step(1);
    player->SetPaused(true);
    driver->Step(3);
    EXPECT_EQ(player->curFrame, 1);
    player->SetPaused(false);
    // One step after the pause moves from frame 1 to 2, so the three paused frames add no time.
    driver->Step(1);
    EXPECT_EQ(player->curFrame, 2);
}

TEST_F(CoreAnimTest, SetCurFrameAndTotalFramesRunTheStartFirst)
{
    SpriteRendAnim* player = MakePlayer();
    // No engine frame has run yet. The count depends on the selected clip, so the query has to run
    // the start itself.
    EXPECT_EQ(player->GetTotalFrames(), 4);
    player->SetCurFrame(2);
    EXPECT_EQ(player->curFrame, 2);
    EXPECT_EQ(ShownIndex(), 2);
    EXPECT_TRUE(player->baseStartDone);
}

// Requests that name nothing or leave the clip's range warn and change nothing.
TEST_F(CoreAnimTest, BadRequestsWarnAndChangeNothing)
{
    // A bad request and the part of the warning that is special to it; the parts common to all the
    // warnings are checked in the loop.
    struct Case {
        const char* what;
        std::function<void(SpriteRendAnim&)> act;
        const char* warning;
    };
    // "walk" has frames 0 to 3, so frame 4 is the first one out of range.
    const std::vector<Case> cases = {
        {"unknown name", [](SpriteRendAnim& p) { p.SetAnim("run"); }, "clip not found for \"run\""},
        {"index past the end", [](SpriteRendAnim& p) { p.SetAnim(5); }, "animation out of range for 5"},
        {"negative index", [](SpriteRendAnim& p) { p.SetAnim(-1); }, "animation out of range for -1"},
        {"frame past the end", [](SpriteRendAnim& p) { p.SetCurFrame(4); },
         "cannot set out of range frame 4 in animation walk"},
    };
    for (const Case& c : cases) {
        SpriteRendAnim* player = MakePlayer();
        // Brings the player to frame 1, so a request that wrongly reset it to 0 would show.
        driver->Step(1);
        LogCapture log(LogLevel::Warning);
        c.act(*player);
        EXPECT_TRUE(log.Contains(c.warning)) << c.what;
        EXPECT_TRUE(log.Contains("SpriteRendAnim: ")) << c.what;
        EXPECT_TRUE(log.Contains(" on object Player")) << c.what;
        EXPECT_EQ(player->curAnim, 0) << c.what;
        EXPECT_EQ(player->curFrame, 1) << c.what;
        Eng().Destroy(player->gameObject());
        driver->Step(1);
    }
}

TEST_F(CoreAnimTest, SetCurFrameWithoutAClipWarns)
{
    SpriteRendAnim* player = MakePlayer();
    // With no initial clip the early start selects nothing, so even frame 0 has no clip to belong
    // to.
    player->initialAnimation.clear();
    player->playOnStart = false;
    LogCapture log(LogLevel::Warning);
    player->SetCurFrame(0);
    EXPECT_TRUE(log.Contains("cannot set frame without setting animation"));
    EXPECT_EQ(player->curAnim, -1);
}

TEST_F(CoreAnimTest, DuplicateClipNamesWarnAndTheFirstWins)
{
    SpriteRendAnim* player = MakePlayer();
    // Renamed before the start, which is when the collision is reported. "jump" then names no
    // clip, and looking it up gives -1.
    player->animations[1].name = "walk";
    LogCapture log(LogLevel::Warning);
    driver->Step(1);
    EXPECT_TRUE(log.Contains("name collision for \"walk\""));
    EXPECT_EQ(player->GetAnimIndex("walk"), 0);
    EXPECT_EQ(player->GetAnimIndex("jump"), -1);
}

TEST_F(CoreAnimTest, ClipWithoutFramesWarnsOnceAndShowsNothing)
{
    SpriteRendAnim* player = MakePlayer(100.0f, 0);
    LogCapture log(LogLevel::Warning);
    driver->Step(5);
    // Five frames but one warning: the empty clip is reported once, not on each step.
    EXPECT_EQ(log.Count("has no frames"), 1);
    EXPECT_EQ(renderer->sprite(), nullptr);
    EXPECT_EQ(player->curFrame, 0);
}

TEST_F(CoreAnimTest, PlayerWithoutTargetsLogsAnError)
{
    engine::GameObject* object = Make("Bare");
    SpriteRendAnim* player = object->AddComponent<SpriteRendAnim>();
    SpriteRendAnim::SpriteRendAnimDef clip;
    clip.name = "idle";
    clip.fps = 10.0f;
    clip.frames = Sprites(2);
    player->animations = {clip};
    player->initialAnimation = "idle";
    player->playOnStart = true;
    // Opened before the query below, because the early start is what logs the error.
    LogCapture log(LogLevel::Error);
    // A frame query before the start runs it early; the engine's start then does not run it again.
    EXPECT_EQ(player->GetTotalFrames(), 2);
    driver->Step(3);
    // A second run of the start would log the error twice. The missing target does not stop the
    // clip from being selected.
    EXPECT_EQ(log.Count("neither a sprite renderer nor a UI image"), 1);
    EXPECT_EQ(player->curAnim, 0);
}

TEST_F(CoreAnimTest, TransformPlayerCopiesKeyPoses)
{
    engine::GameObject* poses = Make("Poses");
    engine::GameObject* poseA = Make("A", poses);
    engine::GameObject* poseB = Make("B", poses);
    poseA->transform()->SetLocalPosition({1, 2, 0});
    poseA->transform()->SetLocalScale({2, 2, 1});
    poseB->transform()->SetLocalPosition({3, 4, 0});
    poseB->transform()->SetLocalEulerAngles({0, 0, 90});
    poseB->transform()->SetLocalScale({3, 3, 1});

    for (const bool ignoreScale : {false, true}) {
        engine::GameObject* object = Make("Figure");
        TransformAnim* player = object->AddComponent<TransformAnim>();
        TransformAnim::TransformAnimDef clip;
        clip.name = "pose";
        clip.fps = 100.0f;
        clip.frames = {poseA->transform(), poseB->transform()};
        player->animations = {clip};
        player->initialAnimation = "pose";
        player->playOnStart = true;
        player->ignoreScale = ignoreScale;
        // Runs the start without an engine frame, so pose A can be seen on the next line. Left to
        // the step, start and first advance would share a frame and only pose B would show.
        EXPECT_EQ(player->GetTotalFrames(), 2);
        EXPECT_EQ(object->transform()->localPosition(), engine::Vec3(1, 2, 0));

        driver->Step(1);
        engine::Transform* t = object->transform();
        EXPECT_EQ(t->localPosition(), engine::Vec3(3, 4, 0));
        // Compared with a tolerance, since the angle is read back from the rotation.
        EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
        // With ignoreScale the object keeps its own scale of 1 while position and rotation are
        // still copied.
        EXPECT_EQ(t->localScale(), ignoreScale ? engine::Vec3(1, 1, 1) : engine::Vec3(3, 3, 1));
        Eng().Destroy(object);
        driver->Step(1);
    }
}

TEST_F(CoreAnimTest, TransformPlayerInWorldSpaceCopiesWorldPose)
{
    engine::GameObject* pose = Make("Pose");
    pose->transform()->SetPosition({5, 6, 0});
    engine::GameObject* holder = Make("Holder");
    // The offset parent makes world and local positions differ, so copying the wrong one would be
    // noticed.
    holder->transform()->SetPosition({10, 0, 0});
    engine::GameObject* object = Make("Figure", holder);
    TransformAnim* player = object->AddComponent<TransformAnim>();
    TransformAnim::TransformAnimDef clip;
    clip.name = "pose";
    clip.fps = 10.0f;
    clip.frames = {pose->transform()};
    player->animations = {clip};
    player->initialAnimation = "pose";
    player->playOnStart = true;
    player->useLocalProperties = false;
    driver->Step(1);
    EXPECT_EQ(object->transform()->position(), engine::Vec3(5, 6, 0));
    // World x 5 under a holder at x 10 is local x -5.
    EXPECT_EQ(object->transform()->localPosition(), engine::Vec3(-5, 6, 0));
}

} // namespace
} // namespace tz
