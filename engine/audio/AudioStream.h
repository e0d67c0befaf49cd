#pragma once

#include <cstddef>
#include <deque>
#include <mutex>

namespace engine {

// A voice fed from outside while it plays: the main thread pushes interleaved float frames in the
// mixer's format (a decoded video's sound, say) and the mixer adds them after the listener volume, so
// a stream is heard even while the game's own sound is turned down. It holds at most MaxFrames frames;
// pushing beyond that drops the oldest. Push and Read may run on different threads.
class AudioStream {
public:
    // `channels` is the mixer format's channel count; `maxFrames` bounds the queue.
    explicit AudioStream(int channels, std::size_t maxFrames = 1 << 18);

    // Appends `frames` frames (frames * channels floats).
    void Push(const float* samples, int frames);
    // Adds up to `frames` queued frames into `out`, scaled by the stream's volume; returns how many came.
    int Read(float* out, int frames);
    // Takes up to `frames` queued frames as Read does, without adding them anywhere (an output that
    // nobody hears); returns how many came.
    int Skip(int frames);
    // Drops everything queued.
    void Clear();
    // Frames queued and not yet read.
    std::size_t QueuedFrames() const;
    // Frames read out in total since construction (or the last Clear).
    std::size_t PlayedFrames() const;

    // Volume 0..1 of the stream itself (the listener volume does not apply).
    void SetVolume(float value);
    int channels() const { return channelCount; }

private:
    mutable std::mutex lock;
    std::deque<float> queue;
    std::size_t played = 0;
    std::size_t capacity;
    int channelCount;
    float volume = 1.0f;
};

} // namespace engine
