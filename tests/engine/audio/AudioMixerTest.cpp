#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioMixer.h"

using engine::AudioClip;
using engine::AudioFormat;
using engine::AudioMixer;
using engine::VoiceStart;

namespace {

// 1000 frames per second, mono: one frame is one millisecond, so lengths read directly.
constexpr AudioFormat kFormat{1000, 1};

std::shared_ptr<const AudioClip> ConstantClip(float value, int frames)
{
    return AudioClip::FromSamples("constant", kFormat,
                                  std::vector<float>(static_cast<size_t>(frames), value));
}

// Sample i holds i / 1000, so the output tells which position a voice is at.
std::shared_ptr<const AudioClip> RampClip(int frames)
{
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        samples[static_cast<size_t>(i)] = static_cast<float>(i) / 1000.0f;
    }
    return AudioClip::FromSamples("ramp", kFormat, std::move(samples));
}

class AudioMixerTest : public ::testing::Test {
protected:
    std::vector<float> Render(int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames), -9.0f);
        mixer.Render(out.data(), frames);
        return out;
    }

    // Renders one frame at a time until the source's main voice ends; returns the frames it lasted.
    int FramesUntilMainEnds(uint64_t source, int limit = 10000)
    {
        int frames = 0;
        while (mixer.IsMainPlaying(source) && frames < limit) {
            Render(1);
            ++frames;
        }
        return frames;
    }

    VoiceStart Main(uint64_t source, std::shared_ptr<const AudioClip> clip)
    {
        VoiceStart start;
        start.source = source;
        start.clip = std::move(clip);
        start.main = true;
        return start;
    }

    VoiceStart OneShot(uint64_t source, std::shared_ptr<const AudioClip> clip, float scale = 1.0f)
    {
        VoiceStart start;
        start.source = source;
        start.clip = std::move(clip);
        start.scale = scale;
        return start;
    }

    AudioMixer mixer{kFormat};
};

TEST_F(AudioMixerTest, OverlappingOneShotsSumAndEachEndsAtItsOwnLength)
{
    const uint64_t source = mixer.NewSourceId();
    const auto clip = ConstantClip(0.25f, 100);
    ASSERT_TRUE(mixer.StartVoice(OneShot(source, clip)));
    Render(30);
    ASSERT_TRUE(mixer.StartVoice(OneShot(source, clip)));
    EXPECT_EQ(mixer.VoiceCount(source), 2);

    const std::vector<float> out = Render(120);
    EXPECT_FLOAT_EQ(out[0], 0.5f);   // 30 ms in: both sound
    EXPECT_FLOAT_EQ(out[69], 0.5f);  // last frame of the first one-shot
    EXPECT_FLOAT_EQ(out[70], 0.25f); // the first ended at 100 ms, the second goes on
    EXPECT_FLOAT_EQ(out[99], 0.25f);
    EXPECT_FLOAT_EQ(out[100], 0.0f); // the second ended at 130 ms
    EXPECT_EQ(mixer.VoiceCount(source), 0);
}

TEST_F(AudioMixerTest, OneShotVolumeIsSourceVolumeTimesScaleAndListenerScalesTheSum)
{
    const uint64_t source = mixer.NewSourceId();
    VoiceStart start = OneShot(source, ConstantClip(0.8f, 50), 0.5f);
    start.volume = 0.5f;
    mixer.StartVoice(start);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.2f);

    mixer.SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.1f);

    // Retuning the source scales the one-shot it already plays, keeping the one-shot's own scale.
    mixer.UpdateSource(source, 1.0f, 1.0f, false, false, 128);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.2f);
}

TEST_F(AudioMixerTest, SumIsClampedToFullScale)
{
    for (int i = 0; i < 3; ++i) {
        mixer.StartVoice(OneShot(mixer.NewSourceId(), ConstantClip(0.6f, 10)));
    }
    EXPECT_FLOAT_EQ(Render(1)[0], 1.0f);
}

TEST_F(AudioMixerTest, MutedVoiceAdvancesSilentlyAndUnmuteResumesWhereItGot)
{
    const uint64_t source = mixer.NewSourceId();
    mixer.StartVoice(Main(source, RampClip(1000)));
    Render(100);

    mixer.UpdateSource(source, 1.0f, 1.0f, true, false, 128);
    const std::vector<float> muted = Render(200);
    for (const float sample : muted) {
        ASSERT_EQ(sample, 0.0f);
    }
    EXPECT_TRUE(mixer.IsMainPlaying(source));
    EXPECT_NEAR(*mixer.MainTime(source), 0.3, 1e-9);

    mixer.UpdateSource(source, 1.0f, 1.0f, false, false, 128);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.3f); // sample 300, not sample 100
}

TEST_F(AudioMixerTest, PitchScalesPlayLength)
{
    struct Case {
        float pitch;
        int frames;
    };
    for (const Case& c : {Case{1.0f, 100}, Case{2.0f, 50}, Case{0.5f, 200}, Case{1.25f, 80}}) {
        SCOPED_TRACE(c.pitch);
        const uint64_t source = mixer.NewSourceId();
        VoiceStart start = Main(source, ConstantClip(0.5f, 100));
        start.pitch = c.pitch;
        mixer.StartVoice(start);
        EXPECT_EQ(FramesUntilMainEnds(source), c.frames);
    }
}

TEST_F(AudioMixerTest, PitchChangeAppliesToAVoiceAlreadyPlaying)
{
    const uint64_t source = mixer.NewSourceId();
    mixer.StartVoice(Main(source, ConstantClip(0.5f, 100)));
    Render(40);
    mixer.UpdateSource(source, 1.0f, 2.0f, false, false, 128);
    EXPECT_EQ(FramesUntilMainEnds(source), 30); // 60 frames of clip left, two per output frame
}

TEST_F(AudioMixerTest, PitchedPlaybackInterpolatesBetweenSamples)
{
    const uint64_t source = mixer.NewSourceId();
    VoiceStart start = Main(source, RampClip(100));
    start.pitch = 0.5f;
    mixer.StartVoice(start);
    const std::vector<float> out = Render(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.0005f);
    EXPECT_FLOAT_EQ(out[2], 0.001f);
    EXPECT_FLOAT_EQ(out[3], 0.0015f);
}

TEST_F(AudioMixerTest, DelayedMainVoiceCountsAsPlayingAndStartsAfterTheDelay)
{
    const uint64_t source = mixer.NewSourceId();
    VoiceStart start = Main(source, ConstantClip(0.5f, 100));
    start.delay = 0.05;
    mixer.StartVoice(start);
    EXPECT_TRUE(mixer.IsMainPlaying(source));

    const std::vector<float> out = Render(200);
    EXPECT_EQ(out[49], 0.0f);
    EXPECT_FLOAT_EQ(out[50], 0.5f);
    EXPECT_FLOAT_EQ(out[149], 0.5f);
    EXPECT_EQ(out[150], 0.0f);
    EXPECT_FALSE(mixer.IsMainPlaying(source));
}

TEST_F(AudioMixerTest, NewMainVoiceRestartsTheClipAndLoopWraps)
{
    const uint64_t source = mixer.NewSourceId();
    VoiceStart start = Main(source, RampClip(100));
    start.loop = true;
    mixer.StartVoice(start);
    Render(60);
    mixer.StartVoice(start); // restarts: only one main voice
    EXPECT_EQ(mixer.VoiceCount(source), 1);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.0f);

    const std::vector<float> out = Render(150);
    EXPECT_FLOAT_EQ(out[98], 0.099f);
    EXPECT_FLOAT_EQ(out[99], 0.0f); // wrapped to the start
    EXPECT_TRUE(mixer.IsMainPlaying(source));
}

TEST_F(AudioMixerTest, StopEndsTheMainVoiceAndEveryOneShotOfThatSourceOnly)
{
    const uint64_t source = mixer.NewSourceId();
    const uint64_t other = mixer.NewSourceId();
    const auto clip = ConstantClip(0.1f, 500);
    mixer.StartVoice(Main(source, clip));
    mixer.StartVoice(OneShot(source, clip));
    mixer.StartVoice(OneShot(source, clip));
    mixer.StartVoice(OneShot(other, clip));
    ASSERT_EQ(mixer.VoiceCount(source), 3);

    mixer.StopVoices(source);
    EXPECT_EQ(mixer.VoiceCount(source), 0);
    EXPECT_FALSE(mixer.IsMainPlaying(source));
    EXPECT_EQ(mixer.VoiceCount(other), 1);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.1f);
}

TEST(AudioMixerStealing, TakesTheLeastImportantVoiceWhenAllAreInUse)
{
    struct Case {
        const char* what;
        std::vector<int> playing; // priorities of the voices in use, oldest first
        int incoming;
        bool started;
        int stolen; // index into playing, -1 for none
    };
    const Case cases[] = {
        {"highest number goes", {10, 200, 100}, 50, true, 1},
        {"equal priority takes the oldest", {128, 128, 128}, 128, true, 0},
        {"newcomer less important than all", {10, 20, 30}, 31, false, -1},
        {"newcomer as unimportant as the least", {10, 256, 30}, 256, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer mixer(kFormat, static_cast<int>(c.playing.size()));
        const auto clip = ConstantClip(0.1f, 1000);
        std::vector<uint64_t> sources;
        for (const int priority : c.playing) {
            VoiceStart start;
            start.source = mixer.NewSourceId();
            start.clip = clip;
            start.priority = priority;
            ASSERT_TRUE(mixer.StartVoice(start));
            sources.push_back(start.source);
        }
        VoiceStart start;
        start.source = mixer.NewSourceId();
        start.clip = clip;
        start.priority = c.incoming;
        EXPECT_EQ(mixer.StartVoice(start), c.started);
        EXPECT_EQ(mixer.VoiceCount(start.source), c.started ? 1 : 0);
        for (size_t i = 0; i < sources.size(); ++i) {
            EXPECT_EQ(mixer.VoiceCount(sources[i]), static_cast<int>(i) == c.stolen ? 0 : 1) << "voice " << i;
        }
        EXPECT_EQ(mixer.ActiveVoiceCount(), static_cast<int>(c.playing.size()));
    }
}

TEST(AudioMixerAdvance, FrameTimesAddUpExactlyAcrossCalls)
{
    // One second of clip at 44100 Hz ends on the 60th frame of 1/60 s, not before.
    AudioMixer mixer(AudioFormat{44100, 2});
    VoiceStart start;
    start.source = mixer.NewSourceId();
    start.clip = AudioClip::FromSamples("second", mixer.format(), std::vector<float>(44100 * 2, 0.1f));
    start.main = true;
    mixer.StartVoice(start);
    for (int frame = 1; frame < 60; ++frame) {
        mixer.Advance(1.0 / 60.0);
    }
    EXPECT_TRUE(mixer.IsMainPlaying(start.source));
    EXPECT_NEAR(*mixer.MainTime(start.source), 59.0 / 60.0, 1.0 / 44100.0);
    mixer.Advance(1.0 / 60.0);
    EXPECT_FALSE(mixer.IsMainPlaying(start.source));
}

TEST(AudioMixerClip, MonoClipPlaysOnBothStereoChannels)
{
    AudioMixer mixer(AudioFormat{1000, 2});
    VoiceStart start;
    start.source = mixer.NewSourceId();
    start.clip = AudioClip::FromSamples("mono", kFormat, std::vector<float>(10, 0.4f));
    mixer.StartVoice(start);
    std::vector<float> out(4);
    mixer.Render(out.data(), 2);
    for (const float sample : out) {
        EXPECT_FLOAT_EQ(sample, 0.4f);
    }
}

} // namespace
