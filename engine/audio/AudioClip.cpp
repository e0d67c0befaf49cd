#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Frees SDL's WAV buffer on every path out of LoadWav.
struct WavBuffer {
    Uint8* bytes = nullptr;
    ~WavBuffer()
    {
        if (bytes != nullptr) {
            SDL_FreeWAV(bytes);
        }
    }
};

// Linear resampling of interleaved frames. The frame count scales exactly with the rates, so a
// clip keeps its length (SDL's own resampler drops the last few milliseconds of a clip).
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate, int toRate)
{
    const auto inFrames = static_cast<int64_t>(in.size()) / channels;
    if (fromRate == toRate || inFrames == 0) {
        return in;
    }
    const int64_t outFrames = std::llround(static_cast<double>(inFrames) * toRate / fromRate);
    std::vector<float> out(static_cast<size_t>(outFrames * channels));
    const double step = static_cast<double>(fromRate) / toRate;
    for (int64_t frame = 0; frame < outFrames; ++frame) {
        const double position = static_cast<double>(frame) * step;
        const int64_t index = std::min(static_cast<int64_t>(position), inFrames - 1);
        const int64_t next = std::min(index + 1, inFrames - 1);
        const auto fraction = static_cast<float>(position - static_cast<double>(index));
        for (int channel = 0; channel < channels; ++channel) {
            const float a = in[static_cast<size_t>(index * channels + channel)];
            const float b = in[static_cast<size_t>(next * channels + channel)];
            out[static_cast<size_t>(frame * channels + channel)] = a + (b - a) * fraction;
        }
    }
    return out;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& path,
                                                    const AudioFormat& format)
{
    const std::string file = path.string();
    if (format.channels < 1 || format.channels > 2 || format.frequency <= 0) {
        Log::Error("Audio: unsupported mixer format for " + file);
        return nullptr;
    }
    SDL_AudioSpec spec{};
    WavBuffer wav;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &wav.bytes, &length) == nullptr) {
        Log::Error("Audio: cannot load clip " + file + ": " + SDL_GetError());
        return nullptr;
    }

    // Sample type and channel layout through SDL (exact, no change of rate); then our own resampling.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(format.channels), spec.freq) < 0) {
        Log::Error("Audio: cannot convert clip " + file + ": " + SDL_GetError());
        return nullptr;
    }
    std::vector<Uint8> bytes(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::copy(wav.bytes, wav.bytes + length, bytes.begin());
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("Audio: cannot convert clip " + file + ": " + SDL_GetError());
        return nullptr;
    }
    const size_t converted = cvt.needed != 0 ? static_cast<size_t>(cvt.len_cvt) : static_cast<size_t>(length);
    std::vector<float> samples(converted / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return FromSamples(path.stem().string(), format,
                       Resample(samples, format.channels, spec.freq, format.frequency));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, const AudioFormat& format,
                                                        std::vector<float> samples)
{
    auto clip = std::make_shared<AudioClip>();
    clip->clipName = std::move(name);
    clip->clipFormat = format;
    const size_t channels = format.channels > 0 ? static_cast<size_t>(format.channels) : 1;
    samples.resize(samples.size() - samples.size() % channels);
    clip->frameCount = static_cast<int64_t>(samples.size() / channels);
    clip->data = std::move(samples);
    return clip;
}

} // namespace engine
