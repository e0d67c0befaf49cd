/*
 * Follows the volumes of two music tracks frame by frame while the sound service fades them. A
 * fade moves by 0.05 a step towards 0.4 or 0, and its first step happens inside the call that
 * starts it, before any frame. When the track changes, the old one goes down to silence and stops
 * before the new one begins to rise, so the two are never heard fading together. Run collects the
 * volumes after each frame and ExpectVolumes compares them with a list.
 */
#include "SoundFixture.h"

namespace tz {
namespace {

// Volumes of two tracks read after each frame.
struct Trace {
    std::vector<float> a;
    std::vector<float> b;
};

class MusicFadeTest : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        service = MakeService();
    }

    // Reads the volumes after the step, so the first entry already holds the second step of a fade
    // that was started just before the call.
    Trace Run(int frames)
    {
        Trace trace;
        for (int i = 0; i < frames; ++i) {
            driver->Step(1);
            trace.a.push_back(SoundManager::getVolume("music_a"));
            trace.b.push_back(SoundManager::getVolume("music_b"));
        }
        return trace;
    }

    static void ExpectVolumes(const std::vector<float>& actual, const std::vector<float>& expected)
    {
        // The expected list may be shorter than the trace, and then only its beginning is
        // compared. A failure here leaves this helper but not the test that called it.
        ASSERT_GE(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(actual[i], expected[i], 1e-4f) << "after frame " << i + 1;
        }
    }

    SoundManager* service = nullptr;
};

TEST_F(MusicFadeTest, FirstTrackFadesInFromSilenceInEightFrames)
{
    service->PlayMusic("music_a");
    EXPECT_EQ(SoundManager::currentMusic, "music_a");
    // The call itself makes the first of the eight steps, so 0.40 is reached after the seventh
    // frame.
    EXPECT_NEAR(SoundManager::getVolume("music_a"), 0.05f, 1e-4f);
    EXPECT_TRUE(SoundManager::isPlayingSound("music_a"));
    const Trace trace = Run(10);
    ExpectVolumes(trace.a, {0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.40f, 0.40f, 0.40f});
    EXPECT_FLOAT_EQ(trace.a.back(), 0.4f);
}

TEST_F(MusicFadeTest, CrossFadeOutFromFullThenIn)
{
    service->PlayMusic("music_a");
    Run(10);
    service->PlayMusic("music_b");
    EXPECT_NEAR(SoundManager::getVolume("music_a"), 0.35f, 1e-4f);
    const Trace trace = Run(17);
    // Out: seven more steps down to 0; the eighth frame stops the old track and starts the new one.
    ExpectVolumes(trace.a, {0.30f, 0.25f, 0.20f, 0.15f, 0.10f, 0.05f, 0.0f, 0.0f});
    ExpectVolumes(trace.b,
                  {0, 0, 0, 0, 0, 0, 0, 0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.40f});
    EXPECT_EQ(SoundManager::currentMusic, "music_b");
    EXPECT_FALSE(Source("music_a")->IsPlaying());
    EXPECT_TRUE(Source("music_b")->IsPlaying());
    EXPECT_FLOAT_EQ(SoundManager::getVolume("music_b"), 0.4f);
    // The fade works on the volume of each source and leaves the listener's overall volume alone.
    EXPECT_FLOAT_EQ(engine::Engine::Current().Service<engine::AudioService>().listenerVolume(), 1.0f);
}

TEST_F(MusicFadeTest, NewTrackMidFadeStartsFromTheVolumesReached)
{
    service->PlayMusic("music_a");
    Run(3); // music_a at 0.20, still rising
    // This call already takes music_a from 0.20 to 0.15, which is why the trace begins at 0.10.
    service->PlayMusic("music_b");
    const Trace trace = Run(13);
    // The steps down from 0.2 leave a few billionths above 0, which take one more step.
    ExpectVolumes(trace.a, {0.10f, 0.05f, 0.0f, 0.0f, 0.0f});
    EXPECT_GT(trace.a[2], 0.0f);
    EXPECT_EQ(trace.a[3], 0.0f);
    ExpectVolumes(trace.b, {0, 0, 0, 0, 0.05f, 0.10f, 0.15f, 0.20f, 0.25f, 0.30f, 0.35f, 0.40f, 0.40f});
    EXPECT_FALSE(Source("music_a")->IsPlaying());

    // Back to A: B fades out and stops, then A rises again from the 0 it was left at.
    service->PlayMusic("music_a");
    // B needs the call and seven frames to reach 0, and A starts at 0.05 on the eighth. After ten
    // frames A is near 0.15, hence the bounds of 0 and 0.2.
    Run(10);
    EXPECT_FALSE(Source("music_b")->IsPlaying());
    EXPECT_GT(SoundManager::getVolume("music_a"), 0.0f);
    EXPECT_LT(SoundManager::getVolume("music_a"), 0.2f);
    Run(10);
    EXPECT_FLOAT_EQ(SoundManager::getVolume("music_a"), 0.4f);
}

TEST_F(MusicFadeTest, SameTrackMidFadeInStaysAtTheVolumeReached)
{
    service->PlayMusic("music_a");
    Run(2); // 0.15
    // Asking for the current track again ends the running fade without starting another, so the
    // volume stays at 0.05 + 2 * 0.05 = 0.15.
    service->PlayMusic("music_a");
    const Trace trace = Run(10);
    ExpectVolumes(trace.a, std::vector<float>(10, 0.15f));
    EXPECT_TRUE(Source("music_a")->IsPlaying());
}

TEST_F(MusicFadeTest, DontFadeInMakesTheTrackCurrentButSilent)
{
    service->PlayMusic("music_a", true);
    // Ten frames are more than a whole fade takes, so a fade that merely began late would show up.
    Run(10);
    EXPECT_EQ(SoundManager::currentMusic, "music_a");
    EXPECT_FALSE(Source("music_a")->IsPlaying());
    EXPECT_FLOAT_EQ(SoundManager::getVolume("music_a"), 0.0f);
}

TEST_F(MusicFadeTest, ChangeVolumeDuringAFadeIsOverwrittenByTheNextStep)
{
    service->PlayMusic("music_a");
    Run(2);
    // The fade stands at 0.15 here and is still running; once it had ended, no later step would
    // replace the 0.9.
    SoundManager::changeVolume("music_a", 0.9f);
    // The next step sees the set volume above its target and ends at exactly MusicVolume.
    Run(1);
    EXPECT_FLOAT_EQ(SoundManager::getVolume("music_a"), 0.4f);
}

TEST_F(MusicFadeTest, LowerAndRaiseVolumeStepTheCurrentTrack)
{
    service->PlayMusic("music_a");
    Run(10);
    service->StartRoutine(service->lowerVolume("", 0.2f));
    Run(5);
    EXPECT_FLOAT_EQ(SoundManager::getVolume("music_a"), 0.2f);
    service->StartRoutine(service->raiseVolume("", 0.3f));
    Run(4);
    EXPECT_FLOAT_EQ(SoundManager::getVolume("music_a"), 0.3f);
    // Starting music cancels them.
    service->StartRoutine(service->lowerVolume("", 0.0f));
    // The routine has already made one step, from 0.30 to 0.25, when it was started. Cancelling it
    // keeps that step, so 0.25 remains.
    service->PlayMusic("music_a");
    Run(10);
    EXPECT_NEAR(SoundManager::getVolume("music_a"), 0.25f, 1e-4f);
}

} // namespace
} // namespace tz
