/*
 * Passes decoded pictures from the producer thread to playback, and their emptied pixel buffers
 * back the other way, all under one mutex. Push sleeps on the only condition variable while the
 * queue is full, and TakeDue wakes it by making room. The consumer's calls wait for nothing but
 * the mutex, so playback is not held up by slow decoding.
 */
#include "platform/video/VideoFrameQueue.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Buffers kept for reuse: one per queued picture and one being filled is all the producer needs.
constexpr std::size_t MaxSpares = 2;

} // namespace

// A capacity of 0 becomes 1; with a limit of 0 a Push could never find room.
VideoFrameQueue::VideoFrameQueue(std::size_t capacity) : limit(std::max<std::size_t>(1, capacity)) {}

bool VideoFrameQueue::Push(VideoFrame frame)
{
    std::unique_lock<std::mutex> held(lock);
    space.wait(held, [this] { return isStopped || frames.size() < limit; });
    if (isStopped) {
        return false;
    }
    frames.push_back(std::move(frame));
    return true;
}

// Leaves the queued pictures in place: playback is through only when source() is no longer Running
// and size() is 0.
void VideoFrameQueue::Finish(Source how)
{
    std::lock_guard<std::mutex> held(lock);
    ending = how;
}

void VideoFrameQueue::Stop()
{
    {
        // Set under the lock, so a Push between testing the condition and falling asleep cannot
        // miss the wake-up.
        std::lock_guard<std::mutex> held(lock);
        isStopped = true;
    }
    space.notify_all();
}

std::optional<VideoFrame> VideoFrameQueue::TakeDue(double seconds)
{
    std::optional<VideoFrame> newest;
    {
        std::lock_guard<std::mutex> held(lock);
        // With pictures at 0.00, 0.04 and 0.08 and seconds at 0.05, the first is dropped, the
        // second returned and the third stays queued.
        while (!frames.empty() && frames.front().seconds <= seconds) {
            if (newest) {
                ++droppedFrames;
                if (spares.size() < MaxSpares) {
                    spares.push_back(std::move(newest->rgba));
                }
            }
            newest = std::move(frames.front());
            frames.pop_front();
        }
    }
    if (newest) {
        space.notify_all();
    }
    return newest;
}

void VideoFrameQueue::Recycle(std::vector<std::uint8_t> buffer)
{
    std::lock_guard<std::mutex> held(lock);
    // A buffer without memory would fill a spare place and save no allocation.
    if (spares.size() < MaxSpares && buffer.capacity() > 0) {
        spares.push_back(std::move(buffer));
    }
}

std::vector<std::uint8_t> VideoFrameQueue::SpareBuffer()
{
    std::lock_guard<std::mutex> held(lock);
    if (spares.empty()) {
        return {};
    }
    std::vector<std::uint8_t> buffer = std::move(spares.back());
    spares.pop_back();
    return buffer;
}

VideoFrameQueue::Source VideoFrameQueue::source() const
{
    std::lock_guard<std::mutex> held(lock);
    return ending;
}

bool VideoFrameQueue::stopped() const
{
    std::lock_guard<std::mutex> held(lock);
    return isStopped;
}

std::size_t VideoFrameQueue::size() const
{
    std::lock_guard<std::mutex> held(lock);
    return frames.size();
}

int VideoFrameQueue::dropped() const
{
    std::lock_guard<std::mutex> held(lock);
    return droppedFrames;
}

} // namespace platform
