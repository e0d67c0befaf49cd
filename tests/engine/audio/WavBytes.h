#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A 16-bit PCM WAV file image, for tests that load clips from disk.
inline std::string WavBytes(int frequency, int channels, const std::vector<int16_t>& samples)
{
    std::string out;
    auto put = [&out](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
        }
    };
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out += "RIFF";
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(frequency), 4);
    put(static_cast<uint32_t>(frequency * channels * 2), 4);
    put(static_cast<uint32_t>(channels * 2), 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    for (const int16_t sample : samples) {
        put(static_cast<uint16_t>(sample), 2);
    }
    return out;
}

// `frames` frames of silence.
inline std::string SilentWav(int frequency, int channels, int frames)
{
    return WavBytes(frequency, channels, std::vector<int16_t>(static_cast<size_t>(frames * channels), 0));
}

// Every sample of a clip as the mixer plays it, frame by frame (the clip is prepared first).
template <class Clip> std::vector<float> PlayedSamples(const Clip& clip)
{
    clip.Prepare();
    std::vector<float> out;
    for (int64_t frame = 0; frame < clip.frames(); ++frame) {
        for (int channel = 0; channel < clip.format().channels; ++channel) {
            out.push_back(clip.Sample(frame, channel));
        }
    }
    return out;
}
