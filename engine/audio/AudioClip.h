#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

// A sound the mixer plays in its format (interleaved float frames at its rate). A clip loaded from a
// WAV file keeps the file's 16-bit samples at the file's own rate, and reads them only when it is first
// prepared for playing; the mixer reads each frame converted on the fly, exactly as a conversion of the
// whole clip at load would have given it (sample type and channels as SDL converts them, then linear
// resampling to the mixer's rate). Immutable once prepared; voices share it.
class AudioClip {
public:
    // A clip of a PCM WAV file, to be played in the given format. The clip's name is the file's base
    // name. The header is read now; the samples on the first Prepare(). Returns null and logs the
    // cause when the file is missing or not a usable WAV.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path,
                                                    const AudioFormat& format);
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

    // Reads and converts the samples the first time (main thread, before the clip reaches the mixer).
    // False, with a log line once, when the file cannot be read any more: the clip then plays silence.
    bool Prepare() const;
    // True once the samples are in memory.
    bool IsPrepared() const;
    // Bytes of samples held in memory.
    size_t SampleBytes() const;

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
        if (sourceRate == clipFormat.frequency) {
            return Source(frame, channel);
        }
        // Linear resampling, frame by frame as it would have been done over the whole clip.
        const double position = static_cast<double>(frame) * rateStep;
        const int64_t index = std::min(static_cast<int64_t>(position), sourceFrames - 1);
        const int64_t next = std::min(index + 1, sourceFrames - 1);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        const float a = Source(index, channel);
        const float b = Source(next, channel);
        return a + (b - a) * fraction;
    }

private:
    // A source sample converted to float: a mono file feeds every channel, a stereo file for a mono
    // mix gives the mean of its two, as SDL's conversion does.
    float Source(int64_t frame, int channel) const
    {
        const int stored = sourceChannels;
        const size_t at = static_cast<size_t>(frame * stored);
        if (stored == clipFormat.channels) {
            return ToFloat(pcm[at + static_cast<size_t>(channel)]);
        }
        if (stored == 1) {
            return ToFloat(pcm[at]);
        }
        return (ToFloat(pcm[at]) + ToFloat(pcm[at + 1])) * 0.5f;
    }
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
};

} // namespace engine
