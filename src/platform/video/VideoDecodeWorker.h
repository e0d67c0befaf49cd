#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <thread>

#include "platform/video/VideoFrameQueue.h"

namespace engine {
class AudioStream;
} // namespace engine

namespace platform {

class VideoDecoder;

// Decodes an open video on a thread of its own, a few pictures ahead of playback, each picture scaled
// once to the size it is shown at; its sound goes to the stream as it is decoded. Playback takes what
// is due and never waits, so a decoder that falls behind costs pictures, not game frames: pictures already
// later than LateSeconds behind the playhead are skipped without being scaled. The decoder belongs to
// the worker's thread from Start until Stop returns; Stop (also run by the destructor) joins the thread.
class VideoDecodeWorker {
public:
    // Pictures decoded ahead of playback at most.
    static constexpr std::size_t QueueFrames = 3;
    // A picture more than this many seconds behind the playhead is skipped.
    static constexpr double LateSeconds = 0.1;

    VideoDecodeWorker() = default;
    ~VideoDecodeWorker();
    VideoDecodeWorker(const VideoDecodeWorker&) = delete;
    VideoDecodeWorker& operator=(const VideoDecodeWorker&) = delete;

    // Starts decoding the open `decoder` from where it stands; `sound` (may be null) must outlive Stop.
    void Start(VideoDecoder& decoder, std::shared_ptr<engine::AudioStream> sound, int width, int height);
    // Ends the thread and waits for it; the decoder is the caller's again. Does nothing when not started.
    void Stop();
    bool IsRunning() const { return thread.joinable(); }

    // The size pictures are scaled to from the next one on.
    void SetDisplaySize(int width, int height);
    // Where playback stands, for skipping late pictures.
    void SetPlayhead(double seconds) { playhead.store(seconds); }
    // The newest picture due at `seconds`, if a new one is.
    std::optional<VideoFrame> TakeDue(double seconds);
    // Running while pictures may still come; Ended or Failed once the thread finished.
    VideoFrameQueue::Source source() const;
    // Pictures queued now, and due pictures that playback passed over or the thread skipped.
    std::size_t Queued() const;
    int Dropped() const;

private:
    void Run(VideoDecoder& decoder, std::shared_ptr<engine::AudioStream> sound);

    std::unique_ptr<VideoFrameQueue> queue;
    std::thread thread;
    std::atomic<int> displayWidth{0};
    std::atomic<int> displayHeight{0};
    std::atomic<double> playhead{0.0};
    std::atomic<int> skipped{0};
};

} // namespace platform
