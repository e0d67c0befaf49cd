/*
 * Runs AudioSource inside a headless Engine and checks what a source reports, what the mixer holds
 * and what the recorder logged. Calls on a source act on the mixer's voices, and those voices move
 * only when engine.Frame passes game time on. Expected lengths are therefore counted in frames of
 * 1/60 s. The service, its recorder and its mixer are shared by all sources of one test.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"

using engine::AudioCall;
using engine::AudioCallRecord;
using engine::AudioClip;
using engine::AudioService;
using engine::AudioSource;
using engine::Engine;
using engine::GameObject;
using engine::LogCapture;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioSourceTest : public ::testing::Test {
protected:
    // The seconds are cut down to whole frames before the channel count is applied, so the sample
    // count always divides evenly by the channels.
    std::shared_ptr<const AudioClip> Clip(const std::string& name, double seconds)
    {
        const auto& format = audio.mixer().format();
        const auto samples =
            static_cast<size_t>(seconds * format.frequency) * static_cast<size_t>(format.channels);
        return AudioClip::FromSamples(name, format, std::vector<float>(samples, 0.25f));
    }

    // Play-on-awake is switched off before the clip is set, so no voice sounds until the test asks
    // for one and the voice counts start from zero. The object owns the source; the reference is
    // of no use once the object is destroyed.
    AudioSource& MakeSource(const std::string& name, double seconds)
    {
        GameObject* object = engine.CreateObject(name);
        auto* source = object->AddComponent<AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetClip(Clip(name, seconds));
        return *source;
    }

    // Frames run until the source stops playing.
    int FramesWhilePlaying(const AudioSource& source, int limit = 1000)
    {
        int frames = 0;
        // The limit ends the loop for a source that keeps playing, for example one that loops or
        // stands still at time scale zero.
        while (source.IsPlaying() && frames < limit) {
            engine.Frame(kFrame);
            ++frames;
        }
        return frames;
    }

    Engine engine;
    // Taken from the engine while the fixture is built, so the engine has to be declared first.
    AudioService& audio = engine.Service<AudioService>();
};

TEST_F(AudioSourceTest, RecorderLogsEachCallWithItsFrame)
{
    AudioSource& source = MakeSource("collect-star", 1.0);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    source.Play();
    source.SetVolume(0.5f);
    engine.Frame(kFrame);
    source.PlayOneShot(0.7f);
    source.SetPitch(1.5f);
    engine.Frame(kFrame);
    source.SetMute(true);
    source.PlayDelayed(0.25f);
    source.Stop();

    struct Expected {
        int64_t frame;
        AudioCall call;
        float value;
    };
    // Two frames have run before Play, so the log begins at frame 2. Calls without a value are
    // logged as 0 and a mute as 1. Setting the clip and play-on-awake in MakeSource leaves no
    // entry.
    const Expected expected[] = {
        {2, AudioCall::Play, 0.0f},  {2, AudioCall::Volume, 0.5f}, {3, AudioCall::PlayOneShot, 0.7f},
        {3, AudioCall::Pitch, 1.5f}, {4, AudioCall::Mute, 1.0f},   {4, AudioCall::PlayDelayed, 0.25f},
        {4, AudioCall::Stop, 0.0f},
    };
    const auto calls = audio.recorder().CallsFor("collect-star");
    // Stops the test on a wrong count, so the loop below cannot index past the expected table.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].frame, expected[i].frame);
        EXPECT_EQ(calls[i].call, expected[i].call);
        EXPECT_FLOAT_EQ(calls[i].value, expected[i].value);
        EXPECT_EQ(calls[i].source, "collect-star");
    }
    EXPECT_EQ(audio.recorder().Count(AudioCall::Play), 1);
    EXPECT_STREQ(engine::AudioRecorder::CallName(AudioCall::PlayDelayed), "play-delayed");
}

TEST_F(AudioSourceTest, HeadlessVoicesAdvanceByGameTimeEachFrame)
{
    AudioSource& source = MakeSource("music_theater", 0.5);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // 0.5 s at 60 frames per second is 30 frames; pitch 2 halves that to 15.
    EXPECT_EQ(FramesWhilePlaying(source), 30);

    source.SetPitch(2.0f);
    source.Play();
    EXPECT_EQ(FramesWhilePlaying(source), 15);

    // Game time stops with a zero time scale, and so do the voices.
    source.SetPitch(1.0f);
    source.Play();
    engine.clock().timeScale = 0.0f;
    // 100 frames are about 1.67 s, over three times the clip's length, so a voice that followed
    // real frame time would have ended long before the check.
    for (int i = 0; i < 100; ++i) {
        engine.Frame(kFrame);
    }
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0);
}

TEST_F(AudioSourceTest, PlayDelayedCountsAsPlayingFromTheCallAndEndsAfterDelayPlusLength)
{
    AudioSource& source = MakeSource("whoosh", 0.5);
    source.PlayDelayed(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 10; ++i) {
        engine.Frame(kFrame);
    }
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_DOUBLE_EQ(source.time(), 0.0); // still waiting
    // The delay is 15 frames and the clip 30, 45 in all; 10 have gone by already, which leaves 35.
    EXPECT_EQ(FramesWhilePlaying(source), 35);
}

TEST_F(AudioSourceTest, MuteKeepsTheSourceAdvancing)
{
    AudioSource& source = MakeSource("music_store", 2.0);
    source.SetLoop(true);
    source.Play();
    source.SetMute(true);
    for (int i = 0; i < 30; ++i) {
        engine.Frame(kFrame);
    }
    source.SetMute(false);
    // The 30 muted frames still moved the source by 0.5 s.
    EXPECT_NEAR(source.time(), 0.5, 1e-3);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, StopEndsMainAndOneShots)
{
    AudioSource& source = MakeSource("explosion-other", 1.0);
    source.Play();
    source.PlayOneShot();
    source.PlayOneShot(0.5f);
    ASSERT_EQ(audio.mixer().ActiveVoiceCount(), 3);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(audio.mixer().ActiveVoiceCount(), 0);
}

// Deactivating ends the voices within the call, while the destroyed object's voice is checked
// after one more frame. Playing on the deactivated source is then refused with a log message
// instead of starting a voice.
TEST_F(AudioSourceTest, VoicesEndWhenTheObjectIsDeactivatedOrDestroyed)
{
    AudioSource& deactivated = MakeSource("rocket-boost-1", 1.0);
    AudioSource& destroyed = MakeSource("long-scream", 1.0);
    deactivated.Play();
    destroyed.PlayOneShot();
    ASSERT_EQ(audio.mixer().ActiveVoiceCount(), 2);

    deactivated.gameObject()->SetActive(false);
    EXPECT_FALSE(deactivated.IsPlaying());
    engine.Destroy(destroyed.gameObject());
    engine.Frame(kFrame);
    EXPECT_EQ(audio.mixer().ActiveVoiceCount(), 0);

    LogCapture capture;
    deactivated.Play();
    EXPECT_FALSE(deactivated.IsPlaying());
    EXPECT_TRUE(capture.Contains("Audio: cannot play the disabled source rocket-boost-1"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheObjectBecomesActive)
{
    for (const bool playOnAwake : {true, false}) {
        SCOPED_TRACE(playOnAwake);
        GameObject* object = engine.CreateObject("engine-loop");
        // The object is inactive before the source is added, so the clip and the flag are both in
        // place when activation decides whether to play.
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->SetClip(Clip("engine-loop", 1.0));
        source->SetPlayOnAwake(playOnAwake);
        EXPECT_FALSE(source->IsPlaying());
        object->SetActive(true);
        EXPECT_EQ(source->IsPlaying(), playOnAwake);
    }
}

// Volume is cut to 1 at the top, pitch to 3, and priority and listener volume to 0 at the bottom.
// The getters return the clamped value, not the one passed in.
TEST_F(AudioSourceTest, ListenerVolumeAndSettingsAreClamped)
{
    AudioSource& source = MakeSource("ui_button-tap", 0.1);
    source.SetVolume(1.5f);
    source.SetPriority(-4);
    source.SetPitch(9.0f);
    audio.SetListenerVolume(-1.0f);
    EXPECT_EQ(source.volume(), 1.0f);
    EXPECT_EQ(source.priority(), 0);
    EXPECT_EQ(source.pitch(), 3.0f);
    EXPECT_EQ(audio.listenerVolume(), 0.0f);
    EXPECT_DOUBLE_EQ(source.ClipLength(), 0.1);
}

} // namespace
