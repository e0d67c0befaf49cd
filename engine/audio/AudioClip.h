#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFormat.h"

namespace engine {

// A sound held in memory as PCM in the mixer's format (interleaved float frames), ready to be
// mixed without further conversion. Immutable once loaded; voices share it.
class AudioClip {
public:
    // Loads a PCM WAV file and converts it once to the given format. The clip's name is the file's
    // base name. Returns null and logs the cause when the file is missing or not a usable WAV.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& path,
                                                    const AudioFormat& format);
    // Wraps samples already in `format` (interleaved; size a multiple of the channel count).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, const AudioFormat& format,
                                                        std::vector<float> samples);

    const std::string& name() const { return clipName; }
    const AudioFormat& format() const { return clipFormat; }
    // Number of frames (one sample per channel each).
    int64_t frames() const { return frameCount; }
    // Length in seconds at normal pitch.
    double length() const { return static_cast<double>(frameCount) / clipFormat.frequency; }
    // Interleaved samples, frames() * format().channels of them.
    const std::vector<float>& samples() const { return data; }

private:
    std::string clipName;
    AudioFormat clipFormat;
    int64_t frameCount = 0;
    std::vector<float> data;
};

} // namespace engine
