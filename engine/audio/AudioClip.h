#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

// How a file's clip keeps its samples: all of them in memory once first played (short clips), or read
// from the file a block at a time as it plays (music), so a long track holds a few blocks only.
enum class ClipStorage {
    Memory,
    Streamed
};

// A sound the mixer plays in its format (interleaved float frames at its rate). A clip loaded from a
// WAV file keeps the file's 16-bit samples at the file's own rate, and reads them only when it is first
// prepared for playing; the mixer reads each frame converted on the fly, exactly as a conversion of the
// whole clip at load would have given it (sample type and channels as SDL converts them, then linear
// resampling to the mixer's rate). Immutable once prepared; voices share it. A streamed clip plays the
// same samples as a clip held in memory, read from its file in blocks kept in a small cache.
class AudioClip {
public:
    // A clip of a PCM WAV file, to be played in the given format. The clip's name is the file's base
    // name. The header is read now; the samples on the first Prepare(). Returns null and logs the
    // cause when the file is missing or not a usable WAV. Only plain 16-bit PCM files stream; any
    // other file is held in memory whatever `storage` asks.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path,
                                                    const AudioFormat& format,
                                                    ClipStorage storage = ClipStorage::Memory);
    // Wraps samples already in `format` (interleaved; size a multiple of the channel count).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, const AudioFormat& format,
                                                        std::vector<float> samples);

    const std::string& name() const { return clipName; }
    // The format the clip plays in (the mixer's).
    const AudioFormat& format() const { return clipFormat; }
    // Number of frames in that format (one sample per channel each).
    int64_t frames() const { return frameCount; }
    // Length in seconds at normal pitch.
    double length() const { return static_cast<double>(frameCount) / clipFormat.frequency; }

    // Reads and converts the samples the first time (main thread, before the clip reaches the mixer);
    // a streamed clip opens its file. False, with a log line once, when the file cannot be read any
    // more: the clip then plays silence.
    bool Prepare() const;
    // True once the samples are in memory (or, streamed, the file is open).
    bool IsPrepared() const;
    // Bytes of samples held in memory.
    size_t SampleBytes() const;
    // True when the clip reads its samples from its file as it plays.
    bool IsStreamed() const { return streamed; }

    // One sample of frame `frame` (0 <= frame < frames()) and channel `channel` of format(), as the mixer
    // plays it; 0 before Prepare().
    float Sample(int64_t frame, int channel) const
    {
        if (!floats.empty()) {
            return floats[static_cast<size_t>(frame * clipFormat.channels + channel)];
        }
        if (!ready) {
            return 0.0f;
        }
        if (streamed) {
            return StreamedSample(frame, channel);
        }
        return Resampled(frame, channel, [this](int64_t at) { return &pcm[static_cast<size_t>(at)]; });
    }

private:
    // Linear resampling, frame by frame as it would have been done over the whole clip; `samplesAt`
    // gives the stored samples of a source frame.
    template <class SamplesAt> float Resampled(int64_t frame, int channel, SamplesAt samplesAt) const
    {
        if (sourceRate == clipFormat.frequency) {
            return Source(samplesAt(frame * sourceChannels), channel);
        }
        const double position = static_cast<double>(frame) * rateStep;
        const int64_t index = std::min(static_cast<int64_t>(position), sourceFrames - 1);
        const int64_t next = std::min(index + 1, sourceFrames - 1);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        const float a = Source(samplesAt(index * sourceChannels), channel);
        const float b = Source(samplesAt(next * sourceChannels), channel);
        return a + (b - a) * fraction;
    }
    // A source frame's samples converted to float: a mono file feeds every channel, a stereo file for
    // a mono mix gives the mean of its two, as SDL's conversion does.
    float Source(const int16_t* samples, int channel) const
    {
        if (sourceChannels == clipFormat.channels) {
            return ToFloat(samples[channel]);
        }
        if (sourceChannels == 1) {
            return ToFloat(samples[0]);
        }
        return (ToFloat(samples[0]) + ToFloat(samples[1])) * 0.5f;
    }
    // Sample() of a streamed clip: the blocks it needs come from the cache or the file.
    float StreamedSample(int64_t frame, int channel) const;
    // The stored samples of source sample `at` (frame × stored channels), its block read when missing.
    // Called with streamLock held.
    const int16_t* StreamedAt(int64_t at) const;
    // Opens the file of a streamed clip.
    bool OpenStream() const;
    static float ToFloat(int16_t s) { return static_cast<float>(s) * (1.0f / 32768.0f); }
    // Reads the file's samples as 16-bit at its own rate (mono stays mono).
    bool Decode() const;

    std::string clipName;
    AudioFormat clipFormat;
    int64_t frameCount = 0;
    // Samples given in the mixer's format (FromSamples).
    std::vector<float> floats;
    // A file's clip: where it is, its rate, stored channels and frames, and its samples once read.
    std::filesystem::path file;
    int sourceRate = 0;
    int sourceChannels = 1;
    int64_t sourceFrames = 0;
    double rateStep = 1.0; // source frames per frame of the mixer's rate
    mutable std::once_flag decodeOnce;
    mutable std::vector<int16_t> pcm;
    mutable bool ready = false;

    // A streamed clip: where its samples start in the file, the open file, and the blocks of source
    // frames read last (block i sits in slot i % slots).
    static constexpr int64_t StreamBlockFrames = 8192;
    static constexpr size_t StreamSlots = 4;
    struct StreamBlock {
        int64_t index = -1;
        std::vector<int16_t> samples;
    };
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    bool streamed = false;
    int64_t dataOffset = 0;
    mutable std::unique_ptr<std::FILE, FileCloser> stream;
    mutable std::mutex streamLock;
    mutable std::array<StreamBlock, StreamSlots> blocks;
};

} // namespace engine
