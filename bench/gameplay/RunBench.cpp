// The run scene's whole frame, headless, at three points of a run: just after the start, after 1 km
// and after 100 km (16 re-centrings of the world). The character is carried down the hill in steps of
// at most half a window per frame, so the window, the clean-up and the re-centring work as in play, and
// it cannot die. Each frame is timed on its own; the median is the counter median_us.

#include <benchmark/benchmark.h>

#include "BenchRun.h"

namespace {

using bench_run::Run;

void Report(benchmark::State& state, Run& run, double median)
{
    state.counters["median_us"] = median;
    state.counters["recentrings"] = run.hill->worldOffsetX / ProceduralTerrain::worldChunk;
    state.counters["objects"] = static_cast<double>(run.hill->ObjectList.size());
}

// Ground, character and the objects a start spawns: prizes and a help drop at the character.
void BM_RunFrameMidRun(benchmark::State& state)
{
    for (auto _ : state) {
        Run run;
        run.CarryToFeet(200.0f);
        for (const char* prize : {"Stars", "Asteroid", "Bomb", "Money"}) {
            run.hill->SpawnObject(prize);
        }
        Report(state, run, run.MedianFrameMicros());
    }
}
BENCHMARK(BM_RunFrameMidRun)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RunFrameAt1km(benchmark::State& state)
{
    for (auto _ : state) {
        Run run;
        run.CarryToFeet(3281.0f);
        Report(state, run, run.MedianFrameMicros());
    }
}
BENCHMARK(BM_RunFrameAt1km)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RunFrameAt100km(benchmark::State& state)
{
    for (auto _ : state) {
        Run run;
        run.CarryToFeet(328084.0f);
        Report(state, run, run.MedianFrameMicros());
    }
}
BENCHMARK(BM_RunFrameAt100km)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
