/*
 * Checks how WAV files become clips and how ClipLibrary finds, shares and frees them, using files
 * written to temporary folders. The clip tests compare what a clip plays with ConvertedWhole, a
 * separate conversion of the entire file, and demand identical samples both for clips held in
 * memory and for streamed ones. The library tests lay two root folders over each other and look at
 * order, precedence, refused paths and lifetime. Log messages are part of the expected behaviour,
 * so several tests capture them.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "TempFolder.h"
#include "WavBytes.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/base/Log.h"

using engine::AudioClip;
using engine::AudioFormat;
using engine::ClipLibrary;
using engine::ClipStorage;
using engine::LogCapture;

namespace {

constexpr AudioFormat kFormat{8000, 2};

// Keeps the order and any duplicates of the input, so a comparison also checks the sorting.
std::vector<std::string> Names(const std::vector<std::shared_ptr<const AudioClip>>& clips)
{
    std::vector<std::string> names;
    for (const auto& clip : clips) {
        names.push_back(clip->name());
    }
    return names;
}

TEST(AudioClipTest, LoadsWavConvertedToTheMixFormatNamedAfterTheFile)
{
    TempFolder folder;
    // 0.5 s of mono 4 kHz audio at half scale becomes 0.5 s of stereo 8 kHz float frames.
    const auto path = folder.Write("half-second.wav", WavBytes(4000, 1, std::vector<int16_t>(2000, 16384)));
    const auto clip = AudioClip::LoadWav(path, kFormat);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "half-second");
    EXPECT_EQ(clip->format(), kFormat);
    // 2000 mono samples at 4000 Hz last 0.5 s, which is 4000 frames at 8000 Hz and 8000 samples in
    // stereo. The value 16384 of 32768 becomes 0.5.
    EXPECT_EQ(clip->frames(), 4000); // the whole file: no milliseconds lost to resampling
    EXPECT_DOUBLE_EQ(clip->length(), 0.5);
    const std::vector<float> samples = PlayedSamples(*clip);
    EXPECT_EQ(samples.size(), static_cast<size_t>(clip->frames() * 2));
    EXPECT_FLOAT_EQ(samples[2000], 0.5f);
    // The very last sample has no following frame to blend with; it must hold its value and not
    // fade towards zero.
    EXPECT_FLOAT_EQ(samples[7999], 0.5f);
}

// What the clip used to hold after a whole conversion at load: SDL's conversion of sample type and
// channels to float, then linear resampling of every frame to the mix rate.
std::vector<float> ConvertedWhole(const std::filesystem::path& path, const AudioFormat& format)
{
    SDL_AudioSpec spec{};
    Uint8* bytes = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.string().c_str(), &spec, &bytes, &length) == nullptr) {
        return {};
    }
    SDL_AudioCVT cvt;
    // The file's own rate is given as both source and target rate, so SDL changes only the sample
    // type and channel count. The resampling is done by hand below.
    SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                      static_cast<Uint8>(format.channels), spec.freq);
    // SDL converts inside the buffer it is given, and the data may grow by len_mult on the way, so
    // the buffer is sized for the largest stage and not for the input.
    std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(bytes, bytes + length, buffer.begin());
    SDL_FreeWAV(bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    size_t converted = length;
    // When nothing needs converting, the bytes are already in the wanted form and their count
    // stays as loaded; len_cvt has a meaning only after a conversion.
    if (cvt.needed != 0) {
        SDL_ConvertAudio(&cvt);
        converted = static_cast<size_t>(cvt.len_cvt);
    }
    std::vector<float> in(converted / sizeof(float));
    // The bytes are copied into real floats instead of reading the byte buffer through a float
    // pointer.
    std::memcpy(in.data(), buffer.data(), in.size() * sizeof(float));
    const int channels = format.channels;
    const auto inFrames = static_cast<int64_t>(in.size()) / channels;
    if (spec.freq == format.frequency) {
        return in;
    }
    // Rounded to the nearest frame: 3001 frames at 22050 Hz become 6002 at 44100 Hz.
    const int64_t outFrames = std::llround(static_cast<double>(inFrames) * format.frequency / spec.freq);
    std::vector<float> out(static_cast<size_t>(outFrames * channels));
    const double step = static_cast<double>(spec.freq) / format.frequency;
    for (int64_t frame = 0; frame < outFrames; ++frame) {
        const double position = static_cast<double>(frame) * step;
        const int64_t index = std::min(static_cast<int64_t>(position), inFrames - 1);
        // Past the last input frame the sample is held. With 3001 frames and a step of 0.5, output
        // frame 6001 stands at 3000.5, and both neighbours are then frame 3000.
        const int64_t next = std::min(index + 1, inFrames - 1);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        for (int channel = 0; channel < channels; ++channel) {
            const float a = in[static_cast<size_t>(index * channels + channel)];
            const float b = in[static_cast<size_t>(next * channels + channel)];
            // Blends the two neighbours in float. The clip's output is compared for equality with
            // this, so a change in the arithmetic or its precision here can break the tests.
            out[static_cast<size_t>(frame * channels + channel)] = a + (b - a) * fraction;
        }
    }
    return out;
}

TEST(AudioClipTest, AClipReadOnItsFirstPlayGivesTheSamplesOfAWholeConversion)
{
    TempFolder folder;
    struct Case {
        const char* name;
        int rate;
        int channels;
        AudioFormat mix;
    };
    for (const Case& c :
         {Case{"mono-half-rate", 22050, 1, {44100, 2}}, Case{"mono-same-rate", 44100, 1, {44100, 2}},
          Case{"stereo-odd-rate", 11025, 2, {44100, 2}}, Case{"stereo-to-mono", 8000, 2, {8000, 1}}}) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> pcm;
        for (int i = 0; i < 3001 * c.channels; ++i) {
            // Multiplying and wrapping spreads the values over the whole 16-bit range: sample 0 is
            // -32768, sample 1 is -24849. Neighbours differ widely, so reading one frame off or
            // swapping channels shows up.
            pcm.push_back(static_cast<int16_t>((i * 7919) % 65536 - 32768));
        }
        const auto path = folder.Write(std::string(c.name) + ".wav", WavBytes(c.rate, c.channels, pcm));
        const auto clip = AudioClip::LoadWav(path, c.mix);
        ASSERT_TRUE(clip);
        // The frame count is known from loading alone, but no sample is held until PlayedSamples
        // reads the clip. These two checks must therefore come before that call.
        EXPECT_FALSE(clip->IsPrepared()) << "the samples wait for the first play";
        EXPECT_EQ(clip->SampleBytes(), 0u);
        const std::vector<float> whole = ConvertedWhole(path, c.mix);
        ASSERT_EQ(clip->frames() * c.mix.channels, static_cast<int64_t>(whole.size()));
        EXPECT_EQ(PlayedSamples(*clip), whole);
        EXPECT_TRUE(clip->IsPrepared());
        // For the half-rate mono file that is at most 6002 bytes for 3001 samples; the converted
        // stereo floats would need 48016.
        EXPECT_LE(clip->SampleBytes(), pcm.size() * sizeof(int16_t)) << "16-bit at the file's rate";
    }
}

TEST(AudioClipTest, AStreamedClipPlaysTheSamplesOfAWholeConversionAndHoldsAFewBlocks)
{
    TempFolder folder;
    struct Case {
        const char* name;
        int rate;
        int channels;
        AudioFormat mix;
    };
    // Long enough for several blocks, and an odd length so the last block is partial.
    constexpr int frames = 41001;
    for (const Case& c :
         {Case{"stereo-same-rate", 44100, 2, {44100, 2}}, Case{"mono-half-rate", 22050, 1, {44100, 2}},
          Case{"stereo-to-mono", 8000, 2, {8000, 1}}}) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> pcm;
        for (int i = 0; i < frames * c.channels; ++i) {
            pcm.push_back(static_cast<int16_t>((i * 7919) % 65536 - 32768));
        }
        const auto path = folder.Write(std::string(c.name) + ".wav", WavBytes(c.rate, c.channels, pcm));
        const auto clip = AudioClip::LoadWav(path, c.mix, ClipStorage::Streamed);
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->IsStreamed());
        const std::vector<float> whole = ConvertedWhole(path, c.mix);
        ASSERT_EQ(clip->frames() * c.mix.channels, static_cast<int64_t>(whole.size()));
        // Reads the clip from start to end, so it crosses every block border and finishes in the
        // partial block.
        EXPECT_EQ(PlayedSamples(*clip), whole);
        // A loop jumps back from the end to the start.
        const int64_t last = clip->frames() - 1;
        // The jumps go back to the start, on to the middle and back again, so a block that is no
        // longer held has to be read anew with the right content.
        for (int64_t frame : {last, int64_t{0}, last / 2, int64_t{1}}) {
            EXPECT_EQ(clip->Sample(frame, 0), whole[static_cast<size_t>(frame * c.mix.channels)]) << frame;
        }
        EXPECT_LT(clip->SampleBytes(), pcm.size() * sizeof(int16_t)) << "only a few blocks are held";
    }
}

TEST(AudioClipTest, OnlyPlainPcmFilesStream)
{
    TempFolder folder;
    // 8-bit samples are converted by SDL at once: such a clip is held in memory.
    std::string eight = WavBytes(8000, 1, std::vector<int16_t>(100, 0));
    // In the plain 44-byte WAV header, byte 34 holds the bits per sample and byte 32 the bytes per
    // frame. Both must change together, since an 8-bit mono frame is one byte.
    eight[34] = 8;
    eight[32] = 1;
    const auto path = folder.Write("eight.wav", eight);
    // Streaming is a request here, not a condition: a file that cannot be streamed still loads,
    // and IsStreamed tells the caller which way it went.
    const auto clip = AudioClip::LoadWav(path, kFormat, ClipStorage::Streamed);
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->IsStreamed());
}

TEST(AudioClipTest, MissingOrBrokenFilesGiveNullWithAnError)
{
    TempFolder folder;
    // Starts like a WAV file but has no format or data chunk, so the failure comes from the
    // content and not from a missing file.
    const auto broken = folder.Write("broken.wav", "RIFF0000WAVEjunk");
    for (const auto& path : {folder.path / "absent.wav", broken}) {
        SCOPED_TRACE(path.string());
        // A capture for each path makes both failures log their own error; one shared by the two
        // could pass on the first message alone.
        LogCapture capture;
        EXPECT_FALSE(AudioClip::LoadWav(path, kFormat));
        EXPECT_TRUE(capture.Contains("Audio: cannot load clip"));
    }
}

// Two roots with overlapping folders. "Hit-1" and "hit-1" lie in different roots, so they do not
// clash even on a file system that ignores case, while "collect-star" is in both with different
// lengths.
class ClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resources.Write("Sounds/SFX/hit-2.wav", SilentWav(8000, 1, 800));
        resources.Write("Sounds/SFX/Hit-1.wav", SilentWav(8000, 1, 400));
        resources.Write("Sounds/SFX/collect-star.wav", SilentWav(8000, 1, 80));
        resources.Write("Sounds/SFX/notes.txt", "not a clip");
        generated.Write("Sounds/SFX/hit-1.wav", SilentWav(8000, 1, 160));
        generated.Write("Sounds/SFX/collect-star.wav", SilentWav(8000, 1, 8000));
        generated.Write("Sounds/VoiceOver/game7/intro.wav", SilentWav(8000, 2, 8));
    }

    TempFolder resources;
    TempFolder generated;
    // The roots are searched in this order. The library is declared after the folders because it
    // is built from their paths.
    ClipLibrary library{{resources.path, generated.path}, kFormat};
};

TEST_F(ClipLibraryTest, LoadsEveryWavOfAFolderAcrossRootsInSortedOrder)
{
    LogCapture capture;
    // Four names come from five WAV files, as the shared name counts once; the text file is passed
    // over.
    const auto clips = library.LoadFolder("Sounds/SFX");
    // Byte order: upper case sorts before lower case; names are case-sensitive.
    EXPECT_EQ(Names(clips), (std::vector<std::string>{"Hit-1", "collect-star", "hit-1", "hit-2"}));
    // A name in both roots comes from the first root.
    EXPECT_NEAR(library.Find("collect-star")->length(), 0.01, 1e-3);
    EXPECT_TRUE(capture.Contains("collect-star"));
    EXPECT_EQ(Names(library.LoadFolder("Sounds/VoiceOver/game7")), std::vector<std::string>{"intro"});
}

TEST_F(ClipLibraryTest, FindsLoadedClipsByExactNameOnly)
{
    library.LoadFolder("Sounds/SFX");
    EXPECT_NEAR(library.Find("hit-2")->length(), 0.1, 1e-3);
    EXPECT_NEAR(library.Find("Hit-1")->length(), 0.05, 1e-3);
    // The wrong case, a file extension or a folder in the name all miss. "intro" exists on disk,
    // but its folder was not loaded, and Find does not load anything.
    for (const char* name : {"HIT-2", "hit-2.wav", "Sounds/SFX/hit-2", "intro", ""}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(library.Find(name));
    }
}

TEST_F(ClipLibraryTest, RefusesFoldersThatAreNotPlainRelativePaths)
{
    // Covers parent steps, an absolute path, backslashes, doubled and trailing slashes, a "." part
    // and a control character. Some of these would lead to an existing folder, yet they are
    // refused by their form alone.
    for (const char* folder : {"../Sounds/SFX", "Sounds/../Sounds/SFX", "/tmp", "Sounds\\SFX", "Sounds//SFX",
                               "Sounds/SFX/", "", "Sounds/./SFX", "Sounds/VoiceOver/..", "Sounds/SFX\n"}) {
        SCOPED_TRACE(folder);
        LogCapture capture;
        EXPECT_TRUE(library.LoadFolder(folder).empty());
        EXPECT_TRUE(capture.Contains("Audio: refused clip folder"));
    }
    // A space inside a folder name is allowed; the check is not limited to letters and digits.
    EXPECT_TRUE(ClipLibrary::IsValidFolder("Sounds/VoiceOver/game 7"));
}

TEST_F(ClipLibraryTest, MissingFolderGivesNoClips)
{
    LogCapture capture;
    EXPECT_TRUE(library.LoadFolder("Sounds/Music").empty());
    // A well-formed path to a folder that does not exist is a normal empty result, so unlike a
    // refused path it logs nothing.
    EXPECT_EQ(capture.Records().size(), 0u);
}

TEST_F(ClipLibraryTest, ReleaseUnusedFreesOnlyClipsNobodyHoldsAndReloadRestoresThem)
{
    // Copies one shared pointer out of the temporary list, which then goes away. Of the four clips
    // only "Hit-1" still has a holder besides the library, so three can be released.
    auto held = library.LoadFolder("Sounds/SFX").front();
    EXPECT_EQ(library.ReleaseUnused(), 3);
    EXPECT_EQ(library.Find("Hit-1"), held);
    EXPECT_FALSE(library.Find("hit-2"));

    // Loading the folder again brings back the three freed clips from disk and hands out the same
    // object for the one still held.
    const auto again = library.LoadFolder("Sounds/SFX");
    EXPECT_EQ(again.size(), 4u);
    EXPECT_EQ(again.front(), held); // the clip still in use is not loaded a second time
    EXPECT_TRUE(library.Find("hit-2"));
}

} // namespace
