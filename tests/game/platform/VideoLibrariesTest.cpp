/*
 * Checks how the decoding libraries are found and loaded at run time: not before a video needs
 * them, with the major versions of the headers, and with a warning and no function table when one
 * is absent or wrong. Loaded asks the dynamic linker which of them the process holds, without
 * loading any itself. The tests of failure either spoil one name passed to VideoLibraries::Open or
 * give the decoder a source of libraries that returns null.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <dlfcn.h>

#include "engine/base/Log.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFilePlayer.h"
#include "platform/video/VideoLibraries.h"

namespace {

using platform::VideoLibraries;

std::vector<std::string> AllNames(const VideoLibraries::Names& names)
{
    return {names.util, names.codec, names.format, names.scale, names.resample};
}

// The decoding libraries this process has loaded.
std::vector<std::string> Loaded()
{
    std::vector<std::string> loaded;
    for (const std::string& name : AllNames(VideoLibraries::BuiltNames())) {
        // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking does
        // not change the answer. A handle that is given counts as one more reference, which
        // dlclose takes back.
        if (void* handle = dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            loaded.push_back(name);
            dlclose(handle);
        }
    }
    return loaded;
}

TEST(VideoLibraries, AreLoadedWithTheFirstVideoNotWithTheProgram)
{
    // A fresh run of this test program: nothing of it has played a video yet.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The threadsafe style starts the test program again for this statement, so libraries loaded
    // by other tests in the parent do not count. The child exits with the number of failures: the
    // test passes only with exit code 0 and "checked" on stderr. The first check must come before
    // the decoder opens episode1.mp4, since after that all five libraries are expected to be
    // loaded.
    EXPECT_EXIT(
        {
            int failures = 0;
            // Players made, closed and dropped, and a file that is not there, need no libraries.
            for (const platform::VideoPacing pacing :
                 {platform::VideoPacing::GameFrames, platform::VideoPacing::RealTime}) {
                platform::VideoFilePlayer player(nullptr, pacing);
                player.SetDisplaySize(320, 180);
                player.Update(0.1);
                player.Open("/nonexistent/episode9.mp4", true);
                player.Update(0.1);
                player.Close();
            }
            for (const std::string& name : Loaded()) {
                std::fprintf(stderr, "loaded before any video: %s\n", name.c_str());
                ++failures;
            }
            platform::VideoDecoder decoder;
            const platform::VideoErrorCode opened =
                decoder.Open(std::string(TZ_EPISODE_DIR) + "/episode1.mp4", engine::AudioFormat{});
            if (opened != platform::VideoErrorCode::None || Loaded().size() != 5) {
                std::fprintf(stderr, "the first video did not open the libraries\n");
                ++failures;
            }
            std::fprintf(stderr, "checked\n");
            std::exit(failures);
        },
        ::testing::ExitedWithCode(0), "checked");
}

TEST(VideoLibraries, OfTheHeadersVersionsHaveEveryFunction)
{
    const VideoLibraries::Names names = VideoLibraries::BuiltNames();
    EXPECT_EQ(names.codec, "libavcodec.so." + std::to_string(LIBAVCODEC_VERSION_MAJOR));
    EXPECT_EQ(names.resample, "libswresample.so." + std::to_string(LIBSWRESAMPLE_VERSION_MAJOR));
    const std::unique_ptr<VideoLibraries> opened = VideoLibraries::Open(names);
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(opened->avformat_open_input, nullptr);
    EXPECT_NE(opened->sws_scale, nullptr);
    EXPECT_NE(opened->swr_free, nullptr);
    // Their version at run time is the headers' (the structures are laid out as the game was built).
    void* codec = dlopen(names.codec.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    // The lookup loads nothing, so a handle here also shows that Open has brought in the library
    // of this very name.
    ASSERT_NE(codec, nullptr);
    using Version = unsigned (*)();
    const auto codecVersion = reinterpret_cast<Version>(dlsym(codec, "avcodec_version"));
    ASSERT_NE(codecVersion, nullptr);
    // The major number sits above the low 16 bits of the packed version, which hold the minor and
    // micro numbers.
    EXPECT_EQ(codecVersion() >> 16, static_cast<unsigned>(LIBAVCODEC_VERSION_MAJOR));
    dlclose(codec);
    EXPECT_NE(VideoLibraries::Shared(), nullptr);
    EXPECT_EQ(VideoLibraries::Shared(), VideoLibraries::Shared()) << "opened once";
}

// One way for VideoLibraries::Open to fail. The spoil functions are lambdas without captures,
// which is what lets them be stored as plain function pointers.
struct MissingCase {
    const char* name;
    // Changes the built names into ones that do not load.
    void (*spoil)(VideoLibraries::Names&);
    // What the log line names.
    const char* said;
};

class VideoLibrariesMissing : public ::testing::TestWithParam<MissingCase> {};

TEST_P(VideoLibrariesMissing, GiveNoTableAndSayWhich)
{
    VideoLibraries::Names names = VideoLibraries::BuiltNames();
    // One name is changed and the other four stay good, so the single warning expected below can
    // only be about the spoiled one.
    GetParam().spoil(names);
    engine::LogCapture log;
    EXPECT_EQ(VideoLibraries::Open(names), nullptr);
    // The last record is printed on failure; the check for an empty log is needed because back()
    // on an empty list is undefined.
    EXPECT_TRUE(log.Contains(GetParam().said)) << (log.Records().empty() ? "" : log.Records().back().text);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Names, VideoLibrariesMissing,
    ::testing::Values(MissingCase{"FirstLibraryAbsent",
                                  [](VideoLibraries::Names& n) { n.util = "libavutil.so.9999"; },
                                  "cannot open the video library libavutil.so.9999"},
                      MissingCase{"LastLibraryAbsent",
                                  [](VideoLibraries::Names& n) { n.resample = "libswresample.so.9999"; },
                                  "cannot open the video library libswresample.so.9999"},
                      // A library that opens but is not the one wanted: the first function it lacks is named.
                      MissingCase{"WrongLibrary", [](VideoLibraries::Names& n) { n.scale = "libc.so.6"; },
                                  "the video library libc.so.6 lacks sws_getCachedContext"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(VideoLibraries, WithoutThemAVideoIsRefusedAsUnreadable)
{
    // The decoder takes a function that supplies the libraries, so their absence can be tested on
    // a machine that has them.
    platform::VideoDecoder decoder([]() -> const VideoLibraries* { return nullptr; });
    engine::LogCapture log;
    EXPECT_EQ(decoder.Open(std::string(TZ_EPISODE_DIR) + "/episode1.mp4", engine::AudioFormat{}),
              platform::VideoErrorCode::Unreadable);
    EXPECT_TRUE(log.Contains("Video: cannot open episode1.mp4: the video libraries are not available"));
    EXPECT_FALSE(decoder.IsOpen());
    std::vector<std::uint8_t> rgba;
    // Starts as true so that the check below proves DecodeUntil writes false even when it fails.
    bool changed = true;
    EXPECT_EQ(decoder.DecodeUntil(1.0, rgba, changed, nullptr), platform::VideoDecoder::Step::Failed);
    EXPECT_FALSE(changed);
    decoder.Close();
    // A missing file is still said to be missing: the libraries are not asked for before it is found.
    EXPECT_EQ(decoder.Open("/nonexistent/episode9.mp4", engine::AudioFormat{}),
              platform::VideoErrorCode::NotFound);
}

} // namespace
