/*
 * Holds interleaved samples in one locked queue, taking and reporting frames at its interface
 * while counting single floats inside. Push appends at the back and trims the front; Read and Skip
 * both consume from the front and advance the same played count. The class's one mutex guards the
 * queue, that count and the volume.
 */
#include "engine/audio/AudioStream.h"

#include <algorithm>

namespace engine {

// Both values are raised to at least 1, so the later divisions by the channel count never divide
// by zero.
AudioStream::AudioStream(int channels, std::size_t maxFrames)
    : capacity(std::max<std::size_t>(1, maxFrames)), channelCount(std::max(1, channels))
{}

void AudioStream::Push(const float* samples, int frames)
{
    if (samples == nullptr || frames <= 0) {
        return;
    }
    std::lock_guard guard(lock);
    const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channelCount);
    queue.insert(queue.end(), samples, samples + count);
    const std::size_t limit = capacity * static_cast<std::size_t>(channelCount);
    // With 2 channels and a capacity of 4 frames the limit is 8 floats: 6 queued plus 4 pushed
    // makes 10, so the oldest 2 floats, one whole frame, go. Dropped frames do not count as
    // played.
    if (queue.size() > limit) {
        queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(queue.size() - limit));
    }
}

int AudioStream::Read(float* out, int frames)
{
    if (out == nullptr || frames <= 0) {
        return 0;
    }
    std::lock_guard guard(lock);
    const std::size_t available = queue.size() / static_cast<std::size_t>(channelCount);
    const std::size_t taken = std::min<std::size_t>(available, static_cast<std::size_t>(frames));
    const std::size_t count = taken * static_cast<std::size_t>(channelCount);
    for (std::size_t i = 0; i < count; ++i) {
        // Samples are added, so `out` must already hold valid audio or zeros; frames past the
        // returned count stay untouched.
        out[i] += queue[i] * volume;
    }
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    played += taken;
    return static_cast<int>(taken);
}

int AudioStream::Skip(int frames)
{
    if (frames <= 0) {
        return 0;
    }
    std::lock_guard guard(lock);
    const std::size_t available = queue.size() / static_cast<std::size_t>(channelCount);
    const std::size_t taken = std::min<std::size_t>(available, static_cast<std::size_t>(frames));
    queue.erase(queue.begin(),
                queue.begin() + static_cast<std::ptrdiff_t>(taken * static_cast<std::size_t>(channelCount)));
    // Counting skipped frames keeps PlayedFrames moving when nothing is heard.
    played += taken;
    return static_cast<int>(taken);
}

void AudioStream::Clear()
{
    std::lock_guard guard(lock);
    queue.clear();
    played = 0;
}

std::size_t AudioStream::QueuedFrames() const
{
    std::lock_guard guard(lock);
    return queue.size() / static_cast<std::size_t>(channelCount);
}

std::size_t AudioStream::PlayedFrames() const
{
    std::lock_guard guard(lock);
    return played;
}

void AudioStream::SetVolume(float value)
{
    std::lock_guard guard(lock);
    volume = std::clamp(value, 0.0f, 1.0f);
}

} // namespace engine
