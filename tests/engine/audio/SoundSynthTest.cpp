/*
 * Runs the sound tool as a separate process and measures what it leaves on disk. Recipes are
 * written as JSON into a TempFolder, RunSynth passes them to the tool through the shell, and the
 * WAV files are loaded back with AudioClip::LoadWav to check length and loudness. The tool's own
 * output goes to a log file, which ReadAll searches for the cause when a recipe must be refused.
 * The last test starts no tool: it loads clips that must already have been generated in
 * TZ_GENERATED_RESOURCE_DIR.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "TempFolder.h"
#include "WavBytes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipLibrary.h"

using engine::AudioClip;
using engine::AudioFormat;
using engine::ClipLibrary;

namespace {

// The format asked for at every load here. The first recipe writes at 22050, so clips are compared
// in seconds, not in frames.
constexpr AudioFormat kFormat{44100, 2};

// Runs the sound tool on the given recipes, writing below `out`; returns its exit status.
int RunSynth(const std::filesystem::path& out, const std::vector<std::filesystem::path>& recipes,
             const std::filesystem::path& log)
{
    // The single quotes keep a path with spaces together as one shell argument.
    std::string command = std::string("'") + TZ_SOUNDSYNTH + "' --out '" + out.string() + "'";
    for (const auto& recipe : recipes) {
        command += " '" + recipe.string() + "'";
    }
    // The order of the redirections matters: stdout moves to the log first and stderr then follows
    // it. The other way round, error messages would miss the log.
    command += " > '" + log.string() + "' 2>&1";
    // Compare the result only with zero. On Linux std::system returns a wait status, in which exit
    // code 1 shows up as 256.
    return std::system(command.c_str());
}

// A file that cannot be opened reads as an empty string, so a log that was never written fails the
// message checks rather than raising an error.
std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SoundSynthTest, WrittenClipsLoadBackWithTheirRecipeLengths)
{
    TempFolder folder;
    const auto effects = folder.Write("effects.json", R"({
        "sampleRate": 22050,
        "clips": [
          {"name": "ui_button-tap", "duration": 0.25, "layers": [
            {"type": "tone", "wave": "square", "frequency": 900, "endFrequency": 300, "decay": 0.05},
            {"type": "noise", "volume": 0.3, "length": 0.05, "smooth": 0.5}]},
          {"name": "intro", "folder": "VoiceOver/game7", "duration": 1.5, "layers": [
            {"type": "tone", "wave": "triangle", "frequency": 220}]}
        ]})");
    // 4 beats at 120 per minute, then the shorter bass track repeats to fill them.
    const auto music = folder.Write("music.json", R"({
        "folder": "Music",
        "clips": [
          {"name": "music_wheel", "tempo": 120, "tracks": [
            {"wave": "saw", "notes": "C4:1 R:0.5 F#4:0.5 Bb3:2"},
            {"wave": "sine", "notes": "C2:1"}]}
        ]})");
    const auto out = folder.path / "Sounds";
    ASSERT_EQ(RunSynth(out, {effects, music}, folder.path / "log.txt"), 0)
        << ReadAll(folder.path / "log.txt");

    struct Case {
        const char* file;
        double seconds;
    };
    // The paths cover three ways to choose a folder: none given lands in SFX, the clip's own gives
    // VoiceOver/game7, and the one for the whole recipe gives Music. The wheel's length comes from
    // its longer track: 1 + 0.5 + 0.5 + 2 beats at half a second each make 2.0 s.
    for (const Case& c : {Case{"SFX/ui_button-tap.wav", 0.25}, Case{"VoiceOver/game7/intro.wav", 1.5},
                          Case{"Music/music_wheel.wav", 2.0}}) {
        SCOPED_TRACE(c.file);
        const auto clip = AudioClip::LoadWav(out / c.file, kFormat);
        ASSERT_TRUE(clip);
        // The tolerance allows about four frames at 44100 Hz for rounding to whole frames.
        EXPECT_NEAR(clip->length(), c.seconds, 1e-4);
        float peak = 0.0f;
        for (const float sample : PlayedSamples(*clip)) {
            peak = std::max(peak, std::abs(sample));
        }
        // The lower bound catches a file of the right length that holds only silence.
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
}

// The loudest sample of a stretch of a clip, in seconds.
float PeakBetween(const AudioClip& clip, double from, double to)
{
    const std::vector<float> samples = PlayedSamples(clip);
    const int channels = clip.format().channels;
    // Samples are interleaved, so the time is cut to a whole frame before it is multiplied by the
    // channels; the stretch then starts on a frame's first channel. In a 44100 Hz stereo clip 0.5
    // s is frame 22050, index 44100.
    const auto first = static_cast<size_t>(from * clip.format().frequency) * static_cast<size_t>(channels);
    // An end past the clip is pulled back to its last sample. A stretch that starts past the end
    // is empty and gives a peak of 0.
    const auto last = std::min(samples.size(),
                               static_cast<size_t>(to * clip.format().frequency) * static_cast<size_t>(channels));
    float peak = 0.0f;
    for (size_t i = first; i < last; ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST(SoundSynthTest, AClipPastItsCeilingIsTurnedDownWholeNotClipped)
{
    // A square wave alone for half a second, then doubled by a second one: 1 and then 2 before the ceiling.
    TempFolder folder;
    const auto recipe = folder.Write("loud.json", R"({
        "ceiling": 0.5,
        "clips": [
          {"name": "file-ceiling", "duration": 1.0, "layers": [
            {"type": "tone", "wave": "square", "frequency": 100},
            {"type": "tone", "wave": "square", "frequency": 100, "start": 0.5}]},
          {"name": "own-ceiling", "ceiling": 1.0, "duration": 1.0, "layers": [
            {"type": "tone", "wave": "square", "frequency": 100},
            {"type": "tone", "wave": "square", "frequency": 100, "start": 0.5}]},
          {"name": "quiet", "duration": 1.0, "volume": 0.3, "layers": [
            {"type": "tone", "wave": "square", "frequency": 100}]}
        ]})");
    const auto out = folder.path / "Sounds";
    ASSERT_EQ(RunSynth(out, {recipe}, folder.path / "log.txt"), 0) << ReadAll(folder.path / "log.txt");
    struct Case {
        const char* file;
        float alone;
        float doubled;
    };
    // One gain covers the whole clip. Under the file's ceiling the raw peaks 1 and 2 are
    // multiplied by 0.5 / 2, giving 0.25 and 0.5; plain clipping would give 0.5 in both halves.
    // The clip's own ceiling of 1.0 replaces the file's, giving 0.5 and 1.0. The quiet clip stays
    // at 0.3, because a ceiling never turns a clip up.
    for (const Case& c : {Case{"SFX/file-ceiling.wav", 0.25f, 0.5f}, Case{"SFX/own-ceiling.wav", 0.5f, 1.0f},
                          Case{"SFX/quiet.wav", 0.3f, 0.3f}}) {
        SCOPED_TRACE(c.file);
        const auto clip = AudioClip::LoadWav(out / c.file, kFormat);
        ASSERT_TRUE(clip);
        // Both windows keep 0.1 s away from the clip's ends and from the change at 0.5 s, so
        // neither picks up the other level.
        EXPECT_NEAR(PeakBetween(*clip, 0.1, 0.4), c.alone, 0.01f);
        EXPECT_NEAR(PeakBetween(*clip, 0.6, 0.9), c.doubled, 0.01f);
    }

    // A ceiling of 1.5 is refused with a message instead of being lowered to a valid one.
    const auto bad = folder.Write("bad.json", R"({"ceiling": 1.5, "clips": [{"name": "a", "duration": 0.1}]})");
    EXPECT_NE(RunSynth(folder.path / "Bad", {bad}, folder.path / "bad.txt"), 0);
    EXPECT_NE(ReadAll(folder.path / "bad.txt").find("ceiling must be"), std::string::npos);
}

TEST(SoundSynthTest, BadRecipesFailWithTheCause)
{
    struct Case {
        const char* recipe;
        const char* message;
    };
    // Each message is only a fragment to look for in the log, so the wording around it can change
    // without breaking the test.
    const Case cases[] = {
        {R"({"clips": [{"name": "../escape", "duration": 0.1}]})", "not a plain file name"},
        {R"({"folder": "../../x", "clips": [{"name": "a", "duration": 0.1}]})", "is not Music, SFX"},
        {R"({"clips": [{"name": "a", "duration": 0.1}, {"name": "a", "duration": 0.2}]})", "defined twice"},
        {R"({"clips": [{"name": "a", "duration": 0}]})", "length must be"},
        {R"({"clips": [{"name": "a", "duration": 0.1, "layers": [{"wave": "organ"}]}]})", "unknown wave"},
        {R"({"clips": [{"name": "a", "tracks": [{"notes": "H4:1"}]}]})", "bad note"},
        {R"({"clips": [)", "parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        // A new folder for each case keeps an earlier recipe's log from satisfying a later check.
        TempFolder folder;
        const auto recipe = folder.Write("bad.json", c.recipe);
        EXPECT_NE(RunSynth(folder.path / "Sounds", {recipe}, folder.path / "log.txt"), 0);
        EXPECT_NE(ReadAll(folder.path / "log.txt").find(c.message), std::string::npos)
            << ReadAll(folder.path / "log.txt");
        EXPECT_FALSE(std::filesystem::exists(folder.path / "escape.wav"));
    }
}

TEST(SoundSynthTest, BuildsPlaceholdersForTheGamesRecipes)
{
    ClipLibrary library({TZ_GENERATED_RESOURCE_DIR}, kFormat);
    const auto effects = library.LoadFolder("Sounds/SFX");
    const auto music = library.LoadFolder("Sounds/Music");
    EXPECT_FALSE(effects.empty());
    ASSERT_FALSE(music.empty());
    // Find takes the bare clip name, without folder or extension.
    EXPECT_TRUE(library.Find("ui_button-tap"));
    EXPECT_TRUE(library.Find("hit-1"));
    EXPECT_TRUE(library.Find("music_main-title"));
    for (const auto& clip : effects) {
        EXPECT_GT(clip->length(), 0.0) << clip->name();
    }
    // No clip reaches full scale on its own, so one sound alone never clips before any mixing.
    for (const auto* group : {&effects, &music}) {
        for (const auto& clip : *group) {
            EXPECT_LT(PeakBetween(*clip, 0.0, clip->length()), 0.99f) << clip->name();
        }
    }
    // The pedal's whooshes are short enough not to pile up at the fastest pedalling.
    for (int i = 1; i <= 5; ++i) {
        const auto pedal = library.Find("bike-pedal-" + std::to_string(i));
        ASSERT_TRUE(pedal);
        EXPECT_LE(pedal->length(), 0.2) << pedal->name();
    }
}

} // namespace
