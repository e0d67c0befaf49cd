/*
 * Plays real episode files through VideoFilePlayer, gathering its events with a listener and its
 * sound with an AudioMixer. The tests move game time themselves by passing seconds to Update, and
 * events come from there rather than from Open, so PlayThrough can add its listener after the
 * open. With RealTime pacing a thread decodes ahead, and those tests use RealFrame, which lets
 * wall time pass too. VideoDownload installs settings, storage and a fake network that must be
 * polled before Update can act on a download. The last tests cover the scripted fake player, cache
 * names and the mixing of a stream.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioStream.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/video/VideoFilePlayer.h"
#include "platform/video/VideoPlayerFake.h"

namespace {

using platform::VideoEventType;
using platform::VideoFilePlayer;

constexpr double Frame = 1.0 / 60.0;

std::filesystem::path Episode(const char* name)
{
    return std::filesystem::path(TZ_EPISODE_DIR) / name;
}

// What one run of a player through its listener saw.
struct Recorded {
    std::vector<VideoEventType> events;
    std::vector<int> codes;
    // Stays at -1 when the player never finishes, which no real playhead time would equal.
    double finishedAt = -1.0;
    float loudest = 0.0f;
};

// Plays until the player stops (or 20 s of frames have gone), mixing the sound each frame with the
// listener volume at 0.
Recorded PlayThrough(VideoFilePlayer& player, engine::AudioMixer& mixer)
{
    Recorded seen;
    player.AddListener([&seen](platform::VideoPlayer& p, VideoEventType type, int code) {
        seen.events.push_back(type);
        seen.codes.push_back(code);
        if (type == VideoEventType::FinishedPlaying) {
            // The time is read inside the event, so it is the playhead at the moment of finishing
            // and not after later frames.
            seen.finishedAt = p.Time();
        }
    });
    mixer.SetListenerVolume(0.0f);
    std::vector<float> out(735 * 2 + 2);
    // 20 * 60 frames of 1/60 s are 20 s, well past the longest clip here at 4 s. A player that
    // never stops therefore ends the loop without a final event, and the caller's check of the
    // events fails instead of the test hanging.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        player.Update(Frame);
        mixer.Render(out.data(), 735);
        for (float sample : out) {
            seen.loudest = std::max(seen.loudest, std::abs(sample));
        }
        if (!seen.events.empty() && (seen.events.back() == VideoEventType::FinishedPlaying ||
                                     seen.events.back() == VideoEventType::Error)) {
            break;
        }
    }
    return seen;
}

struct EpisodeCase {
    const char* file;
    double seconds;
    // The background colour of the first picture's top-left corner.
    int red, green, blue;
};

class GeneratedEpisode : public ::testing::TestWithParam<EpisodeCase> {};

TEST_P(GeneratedEpisode, PlaysToItsEndWithSoundAtListenerVolumeZero)
{
    const EpisodeCase& c = GetParam();
    engine::AudioMixer mixer;
    VideoFilePlayer player(&mixer);
    player.Open(Episode(c.file).string(), true);

    const Recorded seen = PlayThrough(player, mixer);

    ASSERT_EQ(seen.events, (std::vector<VideoEventType>{VideoEventType::Prepared, VideoEventType::Started,
                                                        VideoEventType::FinishedPlaying}));
    EXPECT_NEAR(player.Duration(), c.seconds, 1.0 / 30.0);
    // The playhead moves in steps of one frame, so the end may be noticed up to a frame after the
    // duration; 1e-9 allows for rounding in the summed steps.
    EXPECT_NEAR(seen.finishedAt, player.Duration(), Frame + 1e-9);
    EXPECT_GT(seen.loudest, 0.2f) << "the episode's tone is heard though the listener volume is 0";
    EXPECT_FALSE(player.IsPlaying());
    // The player takes its stream out of the mixer when the video ends, without a call to Close.
    EXPECT_EQ(mixer.StreamCount(), 0);

    ASSERT_NE(player.Frame(), nullptr);
    EXPECT_EQ(player.Frame()->width(), 320);
    EXPECT_EQ(player.Frame()->height(), 180);
    const std::uint32_t pixel = player.Frame()->PixelAt(0, 0);
    // PixelAt packs red into the top byte and blue into the second lowest, hence the shifts by 24
    // and 8.
    const int r = static_cast<int>(pixel >> 24 & 0xff);
    const int b = static_cast<int>(pixel >> 8 & 0xff);
    EXPECT_NEAR(r, c.red, 40);
    EXPECT_NEAR(b, c.blue, 40);
    // The file has no alpha, so its pictures say they are opaque (and may be copied without blending).
    EXPECT_TRUE(player.Frame()->opaque);
    const std::vector<std::uint8_t>& rgba = player.Frame()->pixels();
    int seeThrough = 0;
    // Alpha is the fourth byte of each pixel, so the walk starts at 3 and goes on by 4. Every
    // pixel is looked at, because the opaque flag would be wrong if even one were see-through.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        seeThrough += rgba[i] != 255 ? 1 : 0;
    }
    EXPECT_EQ(seeThrough, 0);
}

// The first eight characters of "episode1.mp4" are "episode1"; the dot has to go because test
// names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Episodes, GeneratedEpisode,
                         ::testing::Values(EpisodeCase{"episode1.mp4", 3.0, 40, 120, 200},
                                           EpisodeCase{"episode2.mp4", 4.0, 200, 80, 60}),
                         [](const auto& param) { return std::string(param.param.file).substr(0, 8); });

struct BadOpen {
    const char* name;
    std::string address;
    platform::VideoErrorCode code;
};

class VideoPlayerRefuses : public ::testing::TestWithParam<BadOpen> {};

TEST_P(VideoPlayerRefuses, WithOneErrorEvent)
{
    engine::AudioMixer mixer;
    VideoFilePlayer player(&mixer);
    // Open does not raise the error itself: PlayThrough adds its listener afterwards and still
    // receives it from an Update.
    player.Open(GetParam().address, true);
    const Recorded seen = PlayThrough(player, mixer);
    ASSERT_EQ(seen.events, std::vector<VideoEventType>{VideoEventType::Error});
    EXPECT_EQ(seen.codes.front(), static_cast<int>(GetParam().code));
    EXPECT_FALSE(player.IsPlaying());
}

// The expected codes separate three kinds of failure. Refused is for addresses turned down by
// their form or for want of a media server, NotFound for an acceptable path with no file, and
// Unreadable for a file that exists but holds no video.
INSTANTIATE_TEST_SUITE_P(
    Addresses, VideoPlayerRefuses,
    ::testing::Values(
        BadOpen{"MissingFile", "/nonexistent/episode9.mp4", platform::VideoErrorCode::NotFound},
        BadOpen{"PathClimbingOutOfTheDataFolder", "../episode1.mp4", platform::VideoErrorCode::Refused},
        BadOpen{"HiddenNameInTheDataFolder", "clips/.episode1.mp4", platform::VideoErrorCode::Refused},
        BadOpen{"AddressWithoutMediaServer", "https://elsewhere.example/episode1.mp4",
                platform::VideoErrorCode::Refused},
        BadOpen{"NotAVideo", "/etc/hostname", platform::VideoErrorCode::Unreadable}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(VideoPlayer, TruncatedEpisodeGivesAnErrorEvent)
{
    TempFolder folder;
    std::ifstream in(Episode("episode1.mp4"), std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened would read as empty, and the test would then cut nothing in
    // half; this stops it there.
    ASSERT_GT(bytes.size(), 1000u);
    const std::filesystem::path cut = folder.Path() / "cut.mp4";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the player opens the file.
    std::ofstream(cut, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));

    engine::AudioMixer mixer;
    VideoFilePlayer player(&mixer);
    player.Open(cut.string(), true);
    const Recorded seen = PlayThrough(player, mixer);
    ASSERT_FALSE(seen.events.empty());
    // Only the last event is fixed: the error may come at once or after Prepared and Started,
    // depending on how far the half file can be read.
    EXPECT_EQ(seen.events.back(), VideoEventType::Error);
    EXPECT_EQ(std::count(seen.events.begin(), seen.events.end(), VideoEventType::FinishedPlaying), 0);
    EXPECT_EQ(mixer.StreamCount(), 0);
}

TEST(VideoPlayer, ClosingMidwayStopsSoundAndDropsEvents)
{
    engine::AudioMixer mixer;
    VideoFilePlayer player(&mixer);
    int events = 0;
    player.AddListener([&events](platform::VideoPlayer&, VideoEventType, int) { ++events; });
    player.Open(Episode("episode1.mp4").string(), true);
    player.Update(Frame);
    // The first Update raises both Prepared and Started.
    EXPECT_EQ(events, 2);
    EXPECT_EQ(mixer.StreamCount(), 1);
    player.Close();
    EXPECT_EQ(mixer.StreamCount(), 0);
    // 300 frames are 5 s, longer than the 3 s episode, so a player that went on after Close would
    // have reached its end and raised a third event.
    for (int i = 0; i < 300; ++i) {
        player.Update(Frame);
    }
    EXPECT_EQ(events, 2);
    EXPECT_FALSE(player.IsPlaying());
}

// A frame's worth of wall time for a player that decodes ahead: playback gives its thread time to work.
void RealFrame(VideoFilePlayer& player, double seconds = Frame)
{
    // Only 2 ms of wall time go by for 16.7 ms of game time, so the decoding thread is pressed
    // harder than in real play and the tests stay short.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    player.Update(seconds);
}

// Folds all bytes of the current picture into one number, in order, so that runs can be compared
// without keeping their pictures. The product wraps around, which is well defined for unsigned
// numbers. With no picture the result is the starting value. It serves only to compare pictures
// within one run of the program.
std::uint64_t PictureHash(const VideoFilePlayer& player)
{
    std::uint64_t hash = 1469598103934665603ull;
    if (player.Frame()) {
        for (std::uint8_t byte : player.Frame()->pixels()) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
    }
    return hash;
}

TEST(VideoPlayer, PicturesComeAtTheSizeTheyAreShownAtAndTheSameGameTimeShowsTheSamePicture)
{
    // Played twice frame by frame, the view growing midway: every frame shows the same picture both times.
    std::vector<std::uint64_t> runs[2];
    for (std::vector<std::uint64_t>& hashes : runs) {
        // A new player for each run, so nothing decoded in the first can help the second. The 120
        // frames are 2 s of a 3 s episode, so the end is not reached and the video is still
        // playing when the size is checked.
        VideoFilePlayer player(nullptr, platform::VideoPacing::GameFrames);
        player.SetDisplaySize(160, 90);
        player.Open(Episode("episode1.mp4").string(), true);
        // With this pacing the first picture is there as soon as Open returns, before any Update,
        // and already at the display size.
        ASSERT_NE(player.Frame(), nullptr);
        EXPECT_EQ(player.Frame()->width(), 160);
        EXPECT_EQ(player.Frame()->height(), 90);
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 60) {
                player.SetDisplaySize(640, 360);
            }
            player.Update(Frame);
            hashes.push_back(PictureHash(player));
        }
        EXPECT_FALSE(player.IsDecodingAhead());
        EXPECT_EQ(player.Frame()->width(), 640);
        EXPECT_EQ(player.Frame()->height(), 360);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(VideoPlayer, DecodingAheadPlaysToTheEndAtTheShownSize)
{
    engine::AudioMixer mixer;
    VideoFilePlayer player(&mixer, platform::VideoPacing::RealTime);
    std::vector<VideoEventType> events;
    player.AddListener(
        [&events](platform::VideoPlayer&, VideoEventType type, int) { events.push_back(type); });
    player.SetDisplaySize(200, 112);
    engine::LogCapture log;
    player.Open(Episode("episode2.mp4").string(), true);
    int played = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        // Counted before the Update, so the frame whose Update ends the playback is included. The
        // total must equal the number of frames in the log line checked below.
        played += player.IsPlaying() ? 1 : 0;
        RealFrame(player);
        if (frame == 1) {
            EXPECT_TRUE(player.IsDecodingAhead());
        }
        // Stops at FinishedPlaying or Error. This relies on Prepared and Started coming in the
        // same Update: if Prepared were the last event after a frame, the loop would end there.
        if (!events.empty() && events.back() != VideoEventType::Started) {
            break;
        }
    }
    EXPECT_EQ(events, (std::vector<VideoEventType>{VideoEventType::Prepared, VideoEventType::Started,
                                                   VideoEventType::FinishedPlaying}));
    EXPECT_FALSE(player.IsDecodingAhead()) << "the thread ends with the video";
    ASSERT_NE(player.Frame(), nullptr);
    EXPECT_EQ(player.Frame()->width(), 200);
    EXPECT_EQ(player.Frame()->height(), 112);
    EXPECT_TRUE(player.Frame()->opaque);
    EXPECT_EQ(mixer.StreamCount(), 0);
    // The playback is reported once, with the game's frames while it played.
    EXPECT_EQ(log.Count("Video: "), 1);
    EXPECT_TRUE(log.Contains("at 200x112")) << log.Records().back().text;
    // Each Update is given exactly 1/60 s, which is 16.7 ms, so both percentiles show that value
    // however long the frames really took.
    EXPECT_TRUE(log.Contains("; " + std::to_string(played) + " frames, p50 16.7 ms, p99 16.7 ms"))
        << log.Records().back().text;
}

TEST(VideoPlayer, PlaybackThatFallsBehindDropsPicturesInsteadOfWaiting)
{
    VideoFilePlayer player(nullptr, platform::VideoPacing::RealTime);
    player.Open(Episode("episode2.mp4").string(), true);
    RealFrame(player);
    // Three seconds of game time in one frame: the player shows a picture near the playhead, not the
    // ones it passed.
    RealFrame(player, 3.0);
    // The playhead moves by the full time given, 1/60 s and then 3 s, and is not held back for
    // decoding.
    EXPECT_DOUBLE_EQ(player.Time(), 3.0 + Frame);
    for (int frame = 0; frame < 600 && player.IsPlaying(); ++frame) {
        RealFrame(player);
    }
    EXPECT_FALSE(player.IsPlaying());
    // Three seconds at 30 pictures a second make the 90. The bound is far lower, since the exact
    // count depends on how the decoding thread is scheduled.
    EXPECT_GT(player.DroppedFrames(), 30) << "about 90 pictures were due at once";
    EXPECT_LT(player.Time(), player.Duration() + 1.0) << "the end comes on time";
}

TEST(VideoPlayer, StoppingMidVideoEndsTheDecodingThread)
{
    engine::AudioMixer mixer;
    // Declared outside the block, like the mixer, because the listener and the player refer to
    // them until the player is destroyed at the block's end.
    int events = 0;
    {
        VideoFilePlayer player(&mixer, platform::VideoPacing::RealTime);
        player.AddListener([&events](platform::VideoPlayer&, VideoEventType, int) { ++events; });
        player.Open(Episode("episode1.mp4").string(), true);
        for (int frame = 0; frame < 10; ++frame) {
            RealFrame(player);
        }
        ASSERT_TRUE(player.IsDecodingAhead());
        player.Close();
        // True right after Close, with no frame in between: the thread has ended by the time Close
        // returns.
        EXPECT_FALSE(player.IsDecodingAhead());
        EXPECT_EQ(mixer.StreamCount(), 0);
        for (int frame = 0; frame < 30; ++frame) {
            RealFrame(player);
        }
        EXPECT_EQ(events, 2) << "nothing after the close";

        // Opened again and dropped while its thread runs: the destructor joins it.
        player.Open(Episode("episode2.mp4").string(), true);
        RealFrame(player);
        EXPECT_TRUE(player.IsDecodingAhead());
    }
    EXPECT_EQ(mixer.StreamCount(), 0);
}

// The media server behind the fake network, the cache folder in a fresh folder.
class VideoDownload : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(VideoFilePlayer::MediaBaseUrlSetting, "https://media.example/eps/");
        platform::Settings::Install(std::move(settings));
        platform::Storage::Install(std::make_unique<platform::Storage>(
            platform::StorageLocations{folder.Path() / "data", folder.Path() / "cache"}));
        auto transport = std::make_unique<platform::FakeHttpTransport>();
        // The plain pointer must be taken before the transport is moved into Http, which owns it
        // from then on. It is good for adding routes until TearDown takes Http away.
        network = transport.get();
        platform::Http::Install(std::make_unique<platform::Http>(std::move(transport)));
    }
    void TearDown() override
    {
        // The services go in the reverse order of SetUp, so the network is gone before the storage
        // and settings it was installed after.
        platform::Http::Install(nullptr);
        platform::Storage::Install(nullptr);
        platform::Settings::Install(nullptr);
    }

    // Runs frames, polling the network as the platform pump does, until the player stops.
    Recorded Play(VideoFilePlayer& player, engine::AudioMixer& mixer)
    {
        // Gives a download up to five rounds to arrive; a player that is already playing skips
        // this. PlayThrough does not poll the network, so the download has to be complete before
        // it starts.
        for (int i = 0; i < 5 && !player.IsPlaying(); ++i) {
            platform::Http::Get().Poll();
            player.Update(Frame);
        }
        return PlayThrough(player, mixer);
    }

    TempFolder folder;
    platform::FakeHttpTransport* network = nullptr;
};

TEST_F(VideoDownload, AnEpisodeOfTheMediaServerIsCachedThenPlayed)
{
    std::ifstream in(Episode("episode1.mp4"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The fake network answers with the real episode's bytes, so the cached copy can truly be
    // decoded.
    network->AddRoute("https://media.example/eps/episode1.mp4", 200, bytes);
    engine::AudioMixer mixer;
    VideoFilePlayer player(&mixer);
    std::vector<VideoEventType> early;
    player.AddListener([&early](platform::VideoPlayer&, VideoEventType type, int) { early.push_back(type); });
    player.Open("https://media.example/eps/episode1.mp4", true);
    platform::Http::Get().Poll();
    player.Update(Frame);
    EXPECT_EQ(early, (std::vector<VideoEventType>{VideoEventType::Prepared, VideoEventType::Started}));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "cache" / "videos" / "episode1.mp4"));
    // Prepared and Started have already been raised, so the recording made from here on holds just
    // the end of the video.
    player.RemoveAllListeners();
    const Recorded seen = Play(player, mixer);
    EXPECT_EQ(seen.events, std::vector<VideoEventType>{VideoEventType::FinishedPlaying});
}

TEST_F(VideoDownload, AMissingEpisodeGivesNotFound)
{
    VideoFilePlayer player(nullptr);
    std::vector<int> codes;
    player.AddListener([&codes](platform::VideoPlayer&, VideoEventType type, int code) {
        if (type == VideoEventType::Error) {
            codes.push_back(code);
        }
    });
    player.Open("https://media.example/eps/episode9.mp4", true);
    for (int i = 0; i < 5; ++i) {
        platform::Http::Get().Poll();
        player.Update(Frame);
    }
    // No route was added for this address. The comparison with a list of one code also shows that
    // the error is not repeated in the later rounds.
    EXPECT_EQ(codes, std::vector<int>{static_cast<int>(platform::VideoErrorCode::NotFound)});
    EXPECT_FALSE(player.IsPlaying());
}

TEST_F(VideoDownload, ARelativePathPlaysTheDataFoldersFile)
{
    // The store's promotional clip, kept in the data folder under its plain name.
    std::filesystem::create_directories(folder.Path() / "data");
    std::filesystem::copy_file(std::filesystem::path(TZ_VIDEO_DIR) / "wobzel-plush-ad.mp4",
                               folder.Path() / "data" / "wobzel-plush-ad.mp4");
    engine::AudioMixer mixer;
    VideoFilePlayer player(&mixer);
    player.Open("wobzel-plush-ad.mp4", true);
    const Recorded seen = PlayThrough(player, mixer);
    ASSERT_EQ(seen.events, (std::vector<VideoEventType>{VideoEventType::Prepared, VideoEventType::Started,
                                                        VideoEventType::FinishedPlaying}));
    EXPECT_NEAR(player.Duration(), 4.0, 1.0 / 30.0);
    EXPECT_GT(seen.loudest, 0.2f) << "the clip's tone reaches the mixer";
    ASSERT_NE(player.Frame(), nullptr);
    EXPECT_EQ(player.Frame()->width(), 320);
    EXPECT_EQ(player.Frame()->height(), 180);
    // A path with ".." is turned down even where it would stay inside the folder, as "a/../b.mp4"
    // would. Plain subfolders are allowed.
    EXPECT_EQ(VideoFilePlayer::DataPath("a/../b.mp4"), std::nullopt);
    EXPECT_EQ(VideoFilePlayer::DataPath(""), std::nullopt);
    EXPECT_EQ(VideoFilePlayer::DataPath("clips/a.mp4"), folder.Path() / "data" / "clips" / "a.mp4");
}

TEST(VideoPlayerFake, RaisesItsTimelineAfterEachOpenUntilClosed)
{
    platform::VideoPlayerFake fake;
    // Scripted out of order on purpose: the event at 0.0 must still be raised before the one at
    // 0.5.
    fake.Script(0.5, VideoEventType::Started);
    fake.Script(0.0, VideoEventType::Prepared);
    fake.Script(1.0, VideoEventType::Error, 4);
    std::vector<std::pair<VideoEventType, int>> seen;
    fake.AddListener(
        [&seen](platform::VideoPlayer&, VideoEventType type, int code) { seen.emplace_back(type, code); });
    fake.Update(1.0);
    EXPECT_TRUE(seen.empty()) << "nothing before an open";
    fake.Open("clip.mp4", true);
    // The clock starts at the open, so the 1.0 s passed before it does not count: 0.6 s reaches
    // the events at 0.0 and 0.5 but not the one at 1.0.
    fake.Update(0.6);
    EXPECT_EQ(seen, (std::vector<std::pair<VideoEventType, int>>{{VideoEventType::Prepared, 0},
                                                                 {VideoEventType::Started, 0}}));
    fake.Close();
    fake.Update(1.0);
    EXPECT_EQ(seen.size(), 2u) << "a closed player raises nothing";
    fake.Open("clip.mp4", true);
    fake.Update(2.0);
    // Opening again plays the timeline from its start, so three more events join the two seen
    // before the close.
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen.back(), std::make_pair(VideoEventType::Error, 4));
    EXPECT_FALSE(fake.IsPlaying());
}

TEST(VideoPlayer, CacheNameTakesOnlyPlainLastSegments)
{
    EXPECT_EQ(VideoFilePlayer::CacheName("https://media.example/eps/episode1.mp4"), "episode1.mp4");
    // The query is cut off before the name is taken, so it does not become part of the file name.
    EXPECT_EQ(VideoFilePlayer::CacheName("https://media.example/episode2.mp4?x=1"), "episode2.mp4");
    // The percent signs stand for slashes once decoded, so such a segment could name a path
    // outside the cache folder. Names that are hidden or empty give no cache name either.
    EXPECT_EQ(VideoFilePlayer::CacheName("https://media.example/a/..%2f..%2fetc"), std::nullopt);
    EXPECT_EQ(VideoFilePlayer::CacheName("https://media.example/a/.hidden"), std::nullopt);
    EXPECT_EQ(VideoFilePlayer::CacheName("https://media.example/"), std::nullopt);
}

TEST(AudioStream, IsMixedAfterTheListenerVolume)
{
    engine::AudioMixer mixer;
    auto stream = std::make_shared<engine::AudioStream>(2);
    const std::vector<float> samples(200, 0.5f);
    // Push counts frames and not samples: 200 samples in two channels are 100 frames.
    stream->Push(samples.data(), 100);
    mixer.AddStream(stream);
    mixer.SetListenerVolume(0.0f);
    // Filled with 1.0 so that silence past the queued sound must have been written by Render. Of
    // the 150 frames asked for, 100 are queued, so samples 0 to 199 carry sound and 200 is the
    // first silent one.
    std::vector<float> out(2 * 150, 1.0f);
    mixer.Render(out.data(), 150);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[199], 0.5f);
    EXPECT_FLOAT_EQ(out[200], 0.0f) << "past the queued frames the stream is silent";
    // The 50 frames of silence are not counted as played.
    EXPECT_EQ(stream->PlayedFrames(), 100u);
}

} // namespace
