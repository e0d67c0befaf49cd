#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace platform {

// One decoded picture of a video: RGBA rows from the top, and the media time it is due at.
struct VideoFrame {
    double seconds = 0.0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // Every pixel has alpha 255 (the file's pictures carry no alpha of their own).
    bool opaque = true;
};

// The pictures a decoding thread has made ahead of playback, in media order, at most `capacity` of them:
// the decoder waits while the queue is full, so it never runs more than a few pictures ahead. Playback
// takes the newest picture that is due; due pictures it passed over are dropped (and counted). Stop
// wakes both sides for good. Thread-safe: one producer, one consumer.
class VideoFrameQueue {
public:
    // How the producer ended.
    enum class Source {
        Running,
        Ended,  // every picture was decoded
        Failed, // the file broke off or could not be decoded
    };

    explicit VideoFrameQueue(std::size_t capacity);

    // Producer: queues a picture, waiting while the queue is full. False (the picture is not kept) once
    // stopped.
    bool Push(VideoFrame frame);
    // Producer: no picture follows.
    void Finish(Source how);
    // Either side: ends the queue; a waiting Push returns false, later ones too.
    void Stop();

    // Consumer: the newest picture due at `seconds` (media time at or before it), none when no new one is
    // due. The due pictures before it are dropped.
    std::optional<VideoFrame> TakeDue(double seconds);
    // Consumer: hands a shown picture's buffer back, so the producer need not allocate one.
    void Recycle(std::vector<std::uint8_t> buffer);
    // Producer: a buffer handed back, or an empty one.
    std::vector<std::uint8_t> SpareBuffer();

    Source source() const;
    bool stopped() const;
    std::size_t size() const;
    std::size_t capacity() const { return limit; }
    // Due pictures passed over by TakeDue.
    int dropped() const;

private:
    mutable std::mutex lock;
    std::condition_variable space;
    std::deque<VideoFrame> frames;
    std::vector<std::vector<std::uint8_t>> spares;
    std::size_t limit;
    Source ending = Source::Running;
    bool isStopped = false;
    int droppedFrames = 0;
};

} // namespace platform
