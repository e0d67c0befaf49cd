#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"
#include "platform/video/VideoFrameQueue.h"
#include "platform/video/VideoPlayer.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;
struct SwsContext;

namespace engine {
class AudioStream;
} // namespace engine

namespace platform {

class VideoLibraries;

// Reads one video file with FFmpeg: its pictures as RGBA, its sound resampled to the mixer's format.
// Only local files are read (FFmpeg is allowed the file protocol alone, so it never goes on the
// network). Video files are outside input: files beyond MaxBytes, pictures beyond MaxWidth x
// MaxHeight and media longer than MaxSeconds are refused before anything is decoded, and each
// DecodeUntil call reads at most MaxPacketsPerCall packets. FFmpeg's libraries are reached through a
// VideoLibraries table asked for on each Open (the process's own by default, opened with the first video);
// without one a file is refused as Unreadable. Main thread only.
class VideoDecoder {
public:
    static constexpr std::uintmax_t MaxBytes = 256u << 20;
    static constexpr int MaxWidth = 1920;
    static constexpr int MaxHeight = 1080;
    static constexpr double MaxSeconds = 30.0 * 60.0;
    static constexpr int MaxPacketsPerCall = 256;
    // Largest output size a picture is scaled to.
    static constexpr int MaxOutputSide = 4096;

    // How far DecodeUntil got.
    enum class Step {
        Ready,  // the picture for the asked time is known (more may follow)
        End,    // every picture and sound has been decoded
        Failed, // the file broke off or could not be decoded
    };

    // Where Open gets the decoding libraries: null when they are not available.
    using LibrarySource = const VideoLibraries* (*)();

    // Decodes with the process's libraries (VideoLibraries::Shared).
    VideoDecoder();
    explicit VideoDecoder(LibrarySource source);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file; its sound will be converted to `soundFormat`. None on success, else why not (logged).
    VideoErrorCode Open(const std::filesystem::path& path, engine::AudioFormat soundFormat);
    // Lets go of the file.
    void Close();
    bool IsOpen() const { return format != nullptr; }

    // Decodes until the picture shown at `seconds` (from the start) is known. When that is a new picture
    // it is written into `rgba` (width x height x 4 bytes) and `pictureChanged` is set. Sound decoded on
    // the way goes to `sound` (may be null).
    Step DecodeUntil(double seconds, std::vector<std::uint8_t>& rgba, bool& pictureChanged,
                     engine::AudioStream* sound);
    // Decodes the next picture into `frame` (its time, the output size and the pixels) and sets `got`;
    // pictures due before `skipBefore` are passed over unscaled (counted in skippedPictures). Sound
    // decoded on the way goes to `sound` (may be null). Ready without a picture when the packet budget
    // ran out first.
    Step NextPicture(double skipBefore, VideoFrame& frame, bool& got, engine::AudioStream* sound);

    // The size pictures are scaled to from now on, each side 1..MaxOutputSide; 0 x 0 is the picture's own.
    void SetOutputSize(int width, int height);
    int outputWidth() const { return outWidth > 0 ? outWidth : pictureWidth; }
    int outputHeight() const { return outHeight > 0 ? outHeight : pictureHeight; }
    int skippedPictures() const { return skipped; }
    // True when the last picture written had alpha 255 everywhere: its file carries no alpha of its own.
    bool pictureOpaque() const { return lastOpaque; }

    int width() const { return pictureWidth; }
    int height() const { return pictureHeight; }
    // Seconds of the media (the container's length, else the video stream's).
    double duration() const { return length; }
    bool HasSound() const { return audioCodec != nullptr; }

private:
    // One step of demuxing and decoding; a step when there is nothing more to do.
    std::optional<Step> Feed(int& packets, engine::AudioStream* sound);
    bool ReceivePicture();
    void ReceiveSound(engine::AudioStream* sound);
    void ShowPending(std::vector<std::uint8_t>& rgba);
    double FrameSeconds(const AVFrame* frame, int stream) const;

    LibrarySource libraries = nullptr;
    // The libraries of the open file (kept after Close, so that what they made can be let go).
    const VideoLibraries* av = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* videoCodec = nullptr;
    AVCodecContext* audioCodec = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* pending = nullptr;
    AVFrame* soundFrame = nullptr;
    std::vector<float> converted;
    engine::AudioFormat output;
    int videoStream = -1;
    int audioStream = -1;
    int pictureWidth = 0;
    int pictureHeight = 0;
    int outWidth = 0;
    int outHeight = 0;
    int skipped = 0;
    double length = 0.0;
    double pendingSeconds = 0.0;
    bool hasPending = false;
    bool lastOpaque = true;
    bool demuxEnded = false;
    bool videoDrained = false;
    int badPackets = 0;
};

} // namespace platform
