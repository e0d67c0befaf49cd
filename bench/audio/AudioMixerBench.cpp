#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/scene/Resources.h"

using engine::AudioClip;
using engine::AudioMixer;
using engine::VoiceStart;

namespace {

// One second of output (44100 stereo frames, rendered in device-sized blocks of 1024) with 32
// looping voices, all at pitch 1 or each at its own pitch (resampled).
void MixThirtyTwoVoicesForOneSecond(benchmark::State& state)
{
    const bool pitched = state.range(0) != 0;
    AudioMixer mixer;
    const auto& format = mixer.format();
    std::vector<float> samples(static_cast<size_t>(format.frequency * format.channels) / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<float>(i % 200) / 400.0f - 0.25f;
    }
    const auto clip = AudioClip::FromSamples("bench", format, std::move(samples));
    for (int i = 0; i < AudioMixer::kDefaultVoices; ++i) {
        VoiceStart start;
        start.source = mixer.NewSourceId();
        start.clip = clip;
        start.main = true;
        start.loop = true;
        start.volume = 0.05f;
        start.pitch = pitched ? 0.5f + 0.05f * static_cast<float>(i) : 1.0f;
        mixer.StartVoice(start);
    }
    constexpr int kBlock = 1024;
    std::vector<float> out(static_cast<size_t>(kBlock * format.channels));
    for (auto _ : state) {
        for (int done = 0; done < format.frequency; done += kBlock) {
            mixer.Render(out.data(), std::min(kBlock, format.frequency - done));
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel(pitched ? "pitched" : "pitch 1");
}
BENCHMARK(MixThirtyTwoVoicesForOneSecond)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Loading the placeholder clip folders the game loads at start-up (music and effects), and what the
// clips hold in memory then and once each has been played.
void LoadPlaceholderClips(benchmark::State& state)
{
    std::vector<std::filesystem::path> roots;
    for (const std::string& root : engine::Resources::DefaultRoots()) {
        roots.emplace_back(root);
    }
    size_t clips = 0;
    size_t loadedBytes = 0;
    size_t playedBytes = 0;
    size_t wholeFloatBytes = 0; // what converting every clip whole to the mixer's float frames takes
    for (auto _ : state) {
        engine::ClipLibrary library(roots, AudioMixer().format());
        std::vector<std::shared_ptr<const AudioClip>> all;
        for (const char* folder : {"Sounds/Music", "Sounds/SFX"}) {
            for (auto& clip : library.LoadFolder(folder)) {
                all.push_back(std::move(clip));
            }
        }
        state.PauseTiming();
        clips = all.size();
        loadedBytes = 0;
        playedBytes = 0;
        wholeFloatBytes = 0;
        for (const auto& clip : all) {
            wholeFloatBytes += static_cast<size_t>(clip->frames() * clip->format().channels) * sizeof(float);
            loadedBytes += clip->SampleBytes();
            clip->Prepare();
            playedBytes += clip->SampleBytes();
        }
        state.ResumeTiming();
    }
    state.counters["clips"] = static_cast<double>(clips);
    state.counters["MB_after_load"] = static_cast<double>(loadedBytes) / 1e6;
    state.counters["MB_all_played"] = static_cast<double>(playedBytes) / 1e6;
    state.counters["MB_as_float_frames"] = static_cast<double>(wholeFloatBytes) / 1e6;
}
BENCHMARK(LoadPlaceholderClips)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
