/*
 * Drives AudioMixer without a sound device, by pulling frames with Render or moving time with
 * Advance, and checks samples, play positions and voice counts. The clips are built in memory from
 * values that let a sum, a gain or a position be read straight off the output. Fixture tests use
 * one mono mixer at 1000 frames per second, while tests that need another format, voice limit or a
 * fresh limiter build their own. Voices move only when the test renders or advances, so the order
 * of start, render and update calls is part of every expected number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioStream.h"

using engine::AudioClip;
using engine::AudioFormat;
using engine::AudioMixer;
using engine::VoiceStart;

namespace {

// 1000 frames per second, mono: one frame is one millisecond, so lengths read directly.
constexpr AudioFormat kFormat{1000, 1};

// With the same value in every sample, the output level tells how many voices sound and at what
// gain, but not where in the clip they are; RampClip serves for that.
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

// gtest builds a new fixture for each test, so voices, listener volume and limiter gain never
// carry over from one test to the next.
class AudioMixerTest : public ::testing::Test {
protected:
    std::vector<float> Render(int frames)
    {
        // The -9 fill lies far outside normal output, so a frame the mixer leaves unwritten fails
        // a comparison instead of passing as silence.
        std::vector<float> out(static_cast<size_t>(frames), -9.0f);
        mixer.Render(out.data(), frames);
        return out;
    }

    // Renders one frame at a time until the source's main voice ends; returns the frames it lasted.
    int FramesUntilMainEnds(uint64_t source, int limit = 10000)
    {
        int frames = 0;
        // The limit keeps a voice that never ends, such as a looping one, from hanging the test;
        // the caller then gets the limit back as the count.
        while (mixer.IsMainPlaying(source) && frames < limit) {
            Render(1);
            ++frames;
        }
        return frames;
    }

    // Sets only what makes a main voice; volume, pitch, delay, loop and priority stay at the
    // VoiceStart defaults until the test changes them.
    VoiceStart Main(uint64_t source, std::shared_ptr<const AudioClip> clip)
    {
        VoiceStart start;
        start.source = source;
        start.clip = std::move(clip);
        start.main = true;
        return start;
    }

    // Leaves `main` at its default, so the voice is added beside others of the same source instead
    // of restarting the main one. The scale belongs to this voice alone and multiplies the source
    // volume.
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

    // The first one-shot has 70 of its 100 frames left and the second all 100, so the levels step
    // down at output frames 70 and 100. The 20 extra frames show the silence after both.
    const std::vector<float> out = Render(120);
    EXPECT_FLOAT_EQ(out[0], 0.5f);   // 30 ms in: both sound
    EXPECT_FLOAT_EQ(out[69], 0.5f);  // last frame of the first one-shot
    EXPECT_FLOAT_EQ(out[70], 0.25f); // the first ended at 100 ms, the second goes on
    EXPECT_FLOAT_EQ(out[99], 0.25f);
    EXPECT_FLOAT_EQ(out[100], 0.0f); // the second ended at 130 ms
    // Rendering past the end is enough to bring the count to zero; no separate release call is
    // made here.
    EXPECT_EQ(mixer.VoiceCount(source), 0);
}

TEST_F(AudioMixerTest, OneShotVolumeIsSourceVolumeTimesScaleAndListenerScalesTheSum)
{
    const uint64_t source = mixer.NewSourceId();
    VoiceStart start = OneShot(source, ConstantClip(0.8f, 50), 0.5f);
    start.volume = 0.5f;
    mixer.StartVoice(start);
    // 0.8 from the clip, times the source volume 0.5, times the one-shot scale 0.5, gives 0.2.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.2f);

    mixer.SetListenerVolume(0.5f);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.1f);

    // Retuning the source scales the one-shot it already plays, keeping the one-shot's own scale.
    mixer.UpdateSource(source, 1.0f, 1.0f, false, false, 128);
    // The source volume is now 1, so the product is 0.8 * 1 * 0.5 for the scale * 0.5 for the
    // listener = 0.2. Losing the scale on an update would give 0.4.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.2f);
}

// +1 and -1 in turn, `frames` long: the loudest a clip can be, in both directions.
std::shared_ptr<const AudioClip> FullScaleClip(int frames)
{
    std::vector<float> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        // The sign flips on every sample, so a limiter that looked at positive peaks only would
        // miss half of them.
        samples[static_cast<size_t>(i)] = i % 2 == 0 ? 1.0f : -1.0f;
    }
    return AudioClip::FromSamples("full-scale", kFormat, std::move(samples));
}

// The plain sums here are 1.8, 0.95, the default voice count, -7.2 and 12, each beyond the ceiling
// in size. The limiter must bring every one down to the ceiling from the first frame on and hold
// it there to the last.
TEST(AudioMixerLimiter, LoudSumsNeverPassTheCeilingAndStillSoundAtIt)
{
    struct Case {
        const char* what;
        int voices;
        std::shared_ptr<const AudioClip> clip;
        float scale;
    };
    const Case cases[] = {
        {"three voices just past full scale", 3, ConstantClip(0.6f, 2000), 1.0f},
        {"one voice between the ceiling and full scale", 1, ConstantClip(0.95f, 2000), 1.0f},
        {"every voice of the mixer at full scale, both signs", AudioMixer::kDefaultVoices,
         FullScaleClip(2000), 1.0f},
        {"negative sum", 8, ConstantClip(-0.9f, 2000), 1.0f},
        {"one-shots scaled far past full scale", 4, FullScaleClip(2000), 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioMixer mixer(kFormat);
        for (int i = 0; i < c.voices; ++i) {
            VoiceStart start;
            // A new source for each voice keeps the limit on one-shots per source out of play;
            // under a single id, the later starts would replace earlier voices and the sum would
            // be smaller.
            start.source = mixer.NewSourceId();
            start.clip = c.clip;
            start.scale = c.scale;
            ASSERT_TRUE(mixer.StartVoice(start));
        }
        std::vector<float> out(2000);
        mixer.Render(out.data(), 2000);
        float peak = 0.0f;
        for (const float sample : out) {
            peak = std::max(peak, std::abs(sample));
        }
        // Compared without tolerance: even a rounding step above the ceiling counts as a failure.
        EXPECT_LE(peak, AudioMixer::kCeiling);
        // Turned down to the ceiling, not muted.
        EXPECT_FLOAT_EQ(std::abs(out[0]), AudioMixer::kCeiling);
        // After 2000 loud frames the level may have sagged by less than one percent, so the gain
        // must not keep falling while the sum stays the same.
        EXPECT_GT(std::abs(out[1999]), 0.99f * AudioMixer::kCeiling);
    }
}

// The ramp peaks at 0.799, below the ceiling, so the gain must stay at exactly 1 and every sampled
// frame must come out as it went in.
TEST_F(AudioMixerTest, QuietSoundPassesTheLimiterUnchanged)
{
    mixer.StartVoice(Main(mixer.NewSourceId(), RampClip(800)));
    const std::vector<float> out = Render(800);
    for (int i = 0; i < 800; i += 50) {
        EXPECT_FLOAT_EQ(out[static_cast<size_t>(i)], static_cast<float>(i) / 1000.0f) << "frame " << i;
    }
    EXPECT_FLOAT_EQ(mixer.limiterGain(), 1.0f);
}

TEST_F(AudioMixerTest, LimiterRecoversAfterALoudPassageAndQuietSoundIsExactAgain)
{
    for (int i = 0; i < 3; ++i) {
        mixer.StartVoice(OneShot(mixer.NewSourceId(), ConstantClip(0.6f, 100)));
    }
    mixer.StartVoice(Main(mixer.NewSourceId(), ConstantClip(0.2f, 5000)));
    const std::vector<float> out = Render(3000);
    EXPECT_FLOAT_EQ(out[50], AudioMixer::kCeiling); // 2.0 held at the ceiling
    // Just after the loud one-shots end the quiet voice is still held down a little, then rises.
    EXPECT_LT(out[100], 0.2f);
    // 0.2 * ceiling / 2 is what the quiet voice would give at the gain used for the 2.0 sum. Lying
    // strictly above it means that the recovery has begun by the first frame after the loud part.
    EXPECT_GT(out[100], 0.2f * AudioMixer::kCeiling / 2.0f);
    EXPECT_LT(out[100], out[250]);
    // The recovery has to arrive at a gain of 1 and stop there, not merely come close; otherwise
    // quiet sound would stay slightly off after every loud passage.
    EXPECT_FLOAT_EQ(out[2999], 0.2f);
    EXPECT_FLOAT_EQ(mixer.limiterGain(), 1.0f);
}

TEST(AudioMixerLimiter, TurnsBothChannelsDownTogether)
{
    // A clamp per sample would flatten the loud channel alone and change the balance.
    constexpr AudioFormat stereo{1000, 2};
    AudioMixer mixer(stereo);
    VoiceStart start;
    start.source = mixer.NewSourceId();
    // Samples are interleaved left, right, so this is two frames of 1.6 and 0.4. The louder
    // channel sets the gain to ceiling / 1.6, and 0.4 times that is a quarter of the ceiling,
    // which keeps the 4:1 balance.
    start.clip = AudioClip::FromSamples("wide", stereo, {1.6f, 0.4f, 1.6f, 0.4f});
    mixer.StartVoice(start);
    std::vector<float> out(4);
    mixer.Render(out.data(), 2);
    EXPECT_FLOAT_EQ(out[0], AudioMixer::kCeiling);
    EXPECT_FLOAT_EQ(out[1], AudioMixer::kCeiling / 4.0f);
}

// A start at the limit succeeds by taking over this source's own oldest one-shot. The count
// therefore stays the same, and only the sum of the ramps tells which voice went.
TEST_F(AudioMixerTest, ASourceSoundsAtMostItsOneShotLimitAndANewOneTakesOverTheOldest)
{
    const uint64_t source = mixer.NewSourceId();
    const uint64_t other = mixer.NewSourceId();
    const auto ramp = RampClip(1000);
    // One-shots 10 ms apart: when the limit is reached they are at 30, 20 and 10 ms.
    for (int i = 0; i < AudioMixer::kOneShotsPerSource; ++i) {
        ASSERT_TRUE(mixer.StartVoice(OneShot(source, ramp)));
        Render(10);
    }
    // Both extra voices play zeros, so they take part in the counting without changing the sum
    // that is read at the end.
    mixer.StartVoice(OneShot(other, ConstantClip(0.0f, 1000)));
    mixer.StartVoice(Main(source, ConstantClip(0.0f, 1000)));
    ASSERT_EQ(mixer.VoiceCount(source), AudioMixer::kOneShotsPerSource + 1);

    ASSERT_TRUE(mixer.StartVoice(OneShot(source, ramp)));
    // The main voice does not count, and the other source keeps its voice.
    EXPECT_EQ(mixer.VoiceCount(source), AudioMixer::kOneShotsPerSource + 1);
    EXPECT_EQ(mixer.VoiceCount(other), 1);
    // The oldest one-shot (30 ms in) was replaced by the new one at 0: 0.02 + 0.01 + 0.
    EXPECT_NEAR(Render(1)[0], 0.03f, 1e-6f);
}

TEST_F(AudioMixerTest, MutedVoiceAdvancesSilentlyAndUnmuteResumesWhereItGot)
{
    const uint64_t source = mixer.NewSourceId();
    mixer.StartVoice(Main(source, RampClip(1000)));
    Render(100);

    mixer.UpdateSource(source, 1.0f, 1.0f, true, false, 128);
    // 100 frames were heard and 200 pass muted, so the voice stands at frame 300, which is 0.3 s
    // at 1000 frames per second. A mute that paused the voice would leave it at 0.1 s.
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
    // The third argument is the new pitch. The voice keeps the 40 frames it has already played,
    // and only the remaining part runs at double speed.
    mixer.UpdateSource(source, 1.0f, 2.0f, false, false, 128);
    EXPECT_EQ(FramesUntilMainEnds(source), 30); // 60 frames of clip left, two per output frame
}

TEST_F(AudioMixerTest, PitchedPlaybackInterpolatesBetweenSamples)
{
    const uint64_t source = mixer.NewSourceId();
    VoiceStart start = Main(source, RampClip(100));
    start.pitch = 0.5f;
    mixer.StartVoice(start);
    // At pitch 0.5 the voice reads positions 0, 0.5, 1 and 1.5. Position 0.5 lies midway between
    // samples 0 and 0.001, hence 0.0005; picking the nearest sample would repeat values instead.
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
    // The delay is in seconds: 0.05 s is 50 frames of silence, so the 100 clip frames fill output
    // frames 50 to 149.
    start.delay = 0.05;
    mixer.StartVoice(start);
    // Checked before anything is rendered: a voice that is still waiting out its delay already
    // counts as playing.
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
    // Starting a main voice on a source that has one replaces it, while a one-shot would have been
    // added. The voice count of 1 and the next sample, 0.0 instead of 0.06, show the restart.
    mixer.StartVoice(start); // restarts: only one main voice
    EXPECT_EQ(mixer.VoiceCount(source), 1);
    EXPECT_FLOAT_EQ(Render(1)[0], 0.0f);

    // One frame has been played since the restart, so output frame i holds clip frame (i + 1) %
    // 100: frame 98 is the clip's last sample and frame 99 its first again.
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
    // Of the four voices only the other source's one-shot is left, so the sum is one clip's 0.1.
    EXPECT_FLOAT_EQ(Render(1)[0], 0.1f);
}

// A larger priority number means less important. With every voice in use, a newcomer takes the
// voice with the largest number, the oldest on a tie, provided that its own number is not larger;
// otherwise it is refused and nothing stops.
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
        // The voice limit equals the number of voices started below, so the mixer is exactly full
        // when the newcomer arrives.
        AudioMixer mixer(kFormat, static_cast<int>(c.playing.size()));
        const auto clip = ConstantClip(0.1f, 1000);
        std::vector<uint64_t> sources;
        for (const int priority : c.playing) {
            VoiceStart start;
            // One source per voice makes VoiceCount tell which voice was taken. It also keeps the
            // one-shot limit of a single source from interfering.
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
        // Stealing swaps one voice for another and a refusal changes nothing, so the total stays
        // at the limit in both outcomes.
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
    // Each step is 735 frames, so 59 steps reach frame 43365 of 44100. 1/60 has no exact binary
    // form, so a mixer that let the rounding pile up could end the clip a step early or late.
    for (int frame = 1; frame < 60; ++frame) {
        mixer.Advance(1.0 / 60.0);
    }
    EXPECT_TRUE(mixer.IsMainPlaying(start.source));
    EXPECT_NEAR(*mixer.MainTime(start.source), 59.0 / 60.0, 1.0 / 44100.0);
    mixer.Advance(1.0 / 60.0);
    EXPECT_FALSE(mixer.IsMainPlaying(start.source));
}

// The clip length counts frames, not samples; the test doubles it for the two channels.
struct SilentAdvanceCase {
    const char* what;
    VoiceStart settings; // source and clip filled in by the test
    int clipFrames;
};

// Headless advancing mixes nothing, yet every voice must stand and end exactly where rendering the
// same time leaves it: positions, ends and voice counts are what the game reads.
TEST(AudioMixerAdvance, VoicesStandAndEndWhereRenderingTheSameTimeLeavesThem)
{
    const auto make = [](float pitch, bool loop, double delay, bool muted, bool main) {
        VoiceStart s;
        s.pitch = pitch;
        s.loop = loop;
        s.delay = delay;
        s.muted = muted;
        s.main = main;
        return s;
    };
    // The lengths and pitches put the ends at awkward places: 3001 frames at pitch 1.37 last about
    // 2190.5 output frames, so that voice ends inside the third step of 735 rather than on a step
    // boundary.
    const SilentAdvanceCase cases[] = {
        {"plain main voice", make(1.0f, false, 0.0, false, true), 2000},
        {"pitched up, ends mid-frame", make(1.37f, false, 0.0, false, true), 3001},
        {"pitched down", make(0.61f, false, 0.0, false, true), 1500},
        {"looping with an odd pitch", make(1.13f, true, 0.0, false, true), 977},
        {"after a delay", make(1.0f, false, 0.05, false, true), 1200},
        {"muted", make(0.9f, false, 0.0, true, true), 2500},
        {"one-shot", make(1.2f, false, 0.01, false, false), 1800},
    };
    constexpr AudioFormat format{44100, 2};
    for (const SilentAdvanceCase& c : cases) {
        AudioMixer silent(format);
        AudioMixer rendered(format);
        // Both mixers go through the same starts, so that they differ only in how time is moved
        // afterwards.
        for (AudioMixer* mixer : {&silent, &rendered}) {
            VoiceStart start = c.settings;
            start.source = mixer->NewSourceId();
            start.clip = AudioClip::FromSamples(
                "tone", format, std::vector<float>(static_cast<size_t>(c.clipFrames) * 2, 0.3f));
            ASSERT_TRUE(mixer->StartVoice(start)) << c.what;
        }
        // Each mixer is new and has handed out one id; the test counts on that first id being 1 in
        // both.
        const uint64_t source = 1;
        // 1/60 s at 44100 Hz is 735 frames a frame.
        std::vector<float> out(735 * 2);
        // 240 steps are four seconds, longer than every clip here, so the voices that do not loop
        // also go through their end and the time after it. The looping one wraps around about 204
        // times.
        for (int frame = 0; frame < 240; ++frame) {
            silent.Advance(1.0 / 60.0);
            rendered.Render(out.data(), 735);
            // Rendering is followed by an explicit release of the finished voices, while Advance
            // is compared without such a call.
            rendered.ReleaseFinishedVoices();
            ASSERT_EQ(silent.VoiceCount(source), rendered.VoiceCount(source))
                << c.what << ", frame " << frame;
            // The times are compared exactly, so a position that drifts by a tiny fraction of a
            // sample between the two ways fails too.
            ASSERT_EQ(silent.MainTime(source), rendered.MainTime(source)) << c.what << ", frame " << frame;
        }
    }
}

TEST(AudioMixerAdvance, StreamsGiveUpTheFramesRenderingWouldTake)
{
    constexpr AudioFormat format{44100, 2};
    AudioMixer mixer(format);
    auto stream = std::make_shared<engine::AudioStream>(2);
    const std::vector<float> samples(2 * 1000, 0.5f);
    // Push counts frames, so the 2000 stereo floats go in as 1000.
    stream->Push(samples.data(), 1000);
    mixer.AddStream(stream);
    // A step takes 735 frames and leaves 265. The next step asks for 735 again but gets only those
    // 265, so the played count stops at 1000 and does not run ahead of the data.
    mixer.Advance(1.0 / 60.0);
    EXPECT_EQ(stream->PlayedFrames(), 735u);
    EXPECT_EQ(stream->QueuedFrames(), 265u);
    mixer.Advance(1.0 / 60.0);
    EXPECT_EQ(stream->PlayedFrames(), 1000u) << "no more than was queued";
    EXPECT_EQ(stream->QueuedFrames(), 0u);
}

// The mono value goes to both channels at full level: each of the four samples, two frames of two
// channels, is 0.4 and not a 0.2 share.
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
