#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/http/HttpRequest.h"
#include "platform/video/VideoDecodeWorker.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoPlayer.h"

namespace engine {
class AudioMixer;
class AudioStream;
class Texture;
} // namespace engine

namespace platform {

// How a player keeps its pictures in step with the game.
enum class VideoPacing {
    // Each frame waits for its picture, decoded on the main thread: the same game time shows the same
    // picture however fast the machine is (headless runs and tests).
    GameFrames,
    // A worker thread decodes ahead and the game never waits: pictures that come too late are dropped
    // (a window, where frames follow the wall clock).
    RealTime,
};

// The desktop's video player: decodes local files with FFmpeg (see VideoPacing), converts each picture
// in one step at the display size it was given (else at the file's own), puts it into one texture and feeds
// the sound to a mixer stream that plays outside the listener volume (the theatre turns the game's sound
// down, yet the episode must be heard). An https address under the deployment setting "media_base_url" is
// first downloaded through the HTTP layer into the cache folder's "videos" folder (at most
// VideoDecoder::MaxBytes) and then opened from there; FFmpeg itself never goes on the network. A relative
// path names a file in the persistent data folder (plain names only, no ".."). Any other address is refused
// with an Error event.
class VideoFilePlayer : public VideoPlayer {
public:
    // The deployment setting of the media server's base address (ending in "/").
    static constexpr const char* MediaBaseUrlSetting = "media_base_url";

    // Sound goes to `mixer` (null: silent); `pacing` as VideoPacing says.
    explicit VideoFilePlayer(engine::AudioMixer* mixer, VideoPacing pacing = DefaultPacing());
    ~VideoFilePlayer() override;

    void Open(const std::string& address, bool autoPlay) override;
    void Play() override;
    void Close() override;
    void Update(double seconds) override;
    bool IsPlaying() const override { return state == State::Playing; }
    std::shared_ptr<engine::Texture> Frame() const override { return picture; }
    double Duration() const override { return length; }
    double Time() const override { return clock; }
    void SetDisplaySize(int width, int height) override;

    // The pacing of players made without one; the windowed app sets RealTime at start.
    static VideoPacing DefaultPacing();
    static void SetDefaultPacing(VideoPacing pacing);
    VideoPacing pacing() const { return pace; }
    // True while the worker thread of a RealTime player runs (for tests).
    bool IsDecodingAhead() const { return worker.IsRunning(); }
    // Pictures dropped so far because they came too late (RealTime only).
    int DroppedFrames() const { return worker.Dropped(); }

    // The file name an address of the media server is cached under: its last path segment when that is a
    // plain name of letters, digits, ".", "-" and "_" (not starting with "."); none otherwise.
    static std::optional<std::string> CacheName(const std::string& address);
    // The data folder's file of a relative path whose every part is such a plain name; none otherwise.
    static std::optional<std::filesystem::path> DataPath(const std::string& relative);
    // The sound stream (for tests).
    const std::shared_ptr<engine::AudioStream>& SoundStream() const { return sound; }

private:
    enum class State {
        Closed,
        Downloading,
        Prepared,
        Playing,
        Finished,
        Failed
    };

    void OpenFile(const std::filesystem::path& path);
    void Download(const std::string& address, const std::string& name);
    void Fail(VideoErrorCode code);
    void Queue(VideoEventType type, int errorCode = 0);
    void StopSound();
    void ShowFrame(VideoFrame frame);
    // In real time, logs the pictures shown and dropped since playback began.
    void ReportPlayback();
    void StopDecoding();

    engine::AudioMixer* mixer;
    std::shared_ptr<engine::AudioStream> sound;
    VideoPacing pace;
    VideoDecoder decoder;
    // Declared after the decoder, so its thread is joined before the decoder goes.
    VideoDecodeWorker worker;
    std::shared_ptr<engine::Texture> picture;
    // Pictures shown since the last report (see ReportPlayback), and the frame times meanwhile in
    // milliseconds (real time only; a video lasts at most VideoDecoder::MaxSeconds).
    int shownPictures = 0;
    std::vector<double> playbackFrameMs;
    std::vector<std::uint8_t> pixels;
    int displayWidth = 0;
    int displayHeight = 0;
    HttpRequest download;
    struct Pending {
        VideoEventType type;
        int errorCode;
    };
    std::vector<Pending> pendingEvents;
    State state = State::Closed;
    double clock = 0.0;
    // Seconds of the open media.
    double length = 0.0;
    bool playWhenPrepared = false;
    bool decoderDone = false;
    // Bumped by every Open and Close, so a download answer for an older open is ignored.
    std::uint64_t generation = 0;
};

} // namespace platform
