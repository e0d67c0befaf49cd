// What one frame of a drop costs, set beside the physics it rests on. The run scene is carried 1 km
// down the hill (the hill's objects spawned around the character as in play, and a few prizes and a
// help drop at the character), then frames are timed one by one while the character rolls on:
//   frame_us     the median whole headless frame (every phase, the null window's render pass);
//   raw_step_us  the median physics-engine step of the same world at the same moments, copied from
//                the live world body by body, piece by piece and joint by joint into a world of its
//                own and stepped straight on the physics engine (same sub-steps and iterations);
//   ratio        frame_us over raw_step_us times the fixed steps per frame;
//   allocs_per_frame, alloc_bytes_per_frame
//                the median heap allocations (operator new calls) and bytes of one timed frame,
//                counted by the replaced operator new in AllocationCounter.cpp. With
//                TZ_BENCH_ALLOC_SITES set, the call stacks of the middle frame's allocations are
//                printed to stderr as object+offset lists, most frequent first
//                (read them with addr2line -f -C -i -e OBJECT OFFSETS).
// The second benchmark draws the same moment of the run in software at 1280x720: render_us is the
// median of the draw alone, frame_render_us the median whole frame that draws it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "AllocationCounter.h"
#include "BenchRun.h"
#include "engine/physics/PhysicsSnapshot.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"

namespace {

using bench_run::CpuMicrosSince;
using bench_run::Median;
using bench_run::Run;

// The point of the run where frames are timed.
constexpr float DropFeet = 3281.0f;
constexpr int DefaultFrames = 1200;
// Every this many timed frames the world is copied; each copy steps a few times untimed first, so
// its contacts are found and warm, then a few timed steps.
constexpr int CopyEvery = 20;
constexpr int CopyWarmSteps = 3;
constexpr int CopyTimedSteps = 5;

// Frames timed: TZ_BENCH_FRAMES when set (a short run under a profiler), else DefaultFrames.
int TimedFrames()
{
    const char* text = std::getenv("TZ_BENCH_FRAMES");
    const int n = text != nullptr ? std::atoi(text) : 0;
    return n > 0 ? n : DefaultFrames;
}

// One timed frame of the roll, kept out of line so a profiler can count the timed frames alone
// (valgrind --tool=callgrind --toggle-collect='*TimedFrame*').
[[gnu::noinline]] void TimedFrame(Run& run)
{
    run.Carry(bench_run::TimedStep);
}

// The run carried to the timing point, with prizes and a help drop at the character.
void CarryToDrop(Run& run)
{
    run.CarryToFeet(DropFeet);
    for (const char* prize : {"Stars", "Asteroid", "Bomb", "Money"}) {
        run.hill->SpawnObject(prize);
    }
    run.Frames(30);
}

void BM_GameFrameVsRawStep(benchmark::State& state)
{
    for (auto _ : state) {
        Run run;
        CarryToDrop(run);
        engine::PhysicsWorld& physics = run.eng->Service<engine::PhysicsWorld>();
        const float h = run.eng->clock().fixedDeltaTime;
        const int count = TimedFrames();
        std::vector<double> frames;
        std::vector<double> steps;
        std::vector<double> allocations;
        std::vector<double> allocatedBytes;
        frames.reserve(static_cast<size_t>(count));
        allocations.reserve(static_cast<size_t>(count));
        allocatedBytes.reserve(static_cast<size_t>(count));
        int64_t fixedSteps = 0;
        double bodies = 0;
        double pieces = 0;
        double joints = 0;
        double contacts = 0;
        for (int i = 0; i < count; ++i) {
            const int64_t fixedBefore = run.eng->clock().fixedStepCount;
            const bench_alloc::AllocationCount allocBefore = bench_alloc::AllocationsSoFar();
            const bool traceSites = i == count / 2 && std::getenv("TZ_BENCH_ALLOC_SITES") != nullptr;
            bench_alloc::TraceSites(traceSites);
            const auto start = bench_run::ThreadCpuNow();
            TimedFrame(run);
            frames.push_back(CpuMicrosSince(start));
            bench_alloc::TraceSites(false);
            if (traceSites) {
                bench_alloc::PrintSites(stderr, 40);
            }
            const bench_alloc::AllocationCount frameAllocs =
                bench_alloc::AllocationsBetween(allocBefore, bench_alloc::AllocationsSoFar());
            allocations.push_back(static_cast<double>(frameAllocs.allocations));
            allocatedBytes.push_back(static_cast<double>(frameAllocs.bytes));
            fixedSteps += run.eng->clock().fixedStepCount - fixedBefore;
            if (i % CopyEvery != 0) {
                continue;
            }
            engine::PhysicsSnapshot copy(physics, h);
            for (int k = 0; k < CopyWarmSteps; ++k) {
                copy.Step();
            }
            for (int k = 0; k < CopyTimedSteps; ++k) {
                const auto stepStart = bench_run::ThreadCpuNow();
                copy.Step();
                steps.push_back(CpuMicrosSince(stepStart));
            }
            bodies = copy.bodyCount();
            pieces = copy.pieceCount();
            joints = copy.jointCount();
            contacts = copy.contactCount();
        }
        const double frame = Median(std::move(frames));
        const double step = Median(std::move(steps));
        const double stepsPerFrame = static_cast<double>(fixedSteps) / count;
        state.counters["frame_us"] = frame;
        state.counters["raw_step_us"] = step;
        state.counters["ratio"] = step > 0.0 ? frame / (step * stepsPerFrame) : 0.0;
        state.counters["allocs_per_frame"] = Median(std::move(allocations));
        state.counters["alloc_bytes_per_frame"] = Median(std::move(allocatedBytes));
        state.counters["steps_per_frame"] = stepsPerFrame;
        state.counters["sub_steps"] = physics.SubStepsFor(h);
        state.counters["bodies"] = bodies;
        state.counters["pieces"] = pieces;
        state.counters["joints"] = joints;
        state.counters["contacts"] = contacts;
        state.counters["objects"] = static_cast<double>(run.hill->ObjectList.size());
    }
}
BENCHMARK(BM_GameFrameVsRawStep)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrameMidDrop(benchmark::State& state)
{
    for (auto _ : state) {
        Run run;
        engine::RenderService& render = run.eng->Service<engine::RenderService>();
        render.AttachWindow(engine::Window::OpenHeadless(1280, 720));
        CarryToDrop(run);
        // Drawing costs more than a frame: a quarter as many are timed.
        const int count = std::max(1, TimedFrames() / 4);
        std::vector<double> draws;
        std::vector<double> frames;
        draws.reserve(static_cast<size_t>(count));
        frames.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            const bool traceSites = i == count / 2 && std::getenv("TZ_BENCH_ALLOC_SITES") != nullptr;
            bench_alloc::TraceSites(traceSites);
            const auto start = bench_run::ThreadCpuNow();
            TimedFrame(run);
            frames.push_back(CpuMicrosSince(start));
            bench_alloc::TraceSites(false);
            if (traceSites) {
                bench_alloc::PrintSites(stderr, 40);
            }
            // The same picture once more, timed alone.
            const auto drawStart = bench_run::ThreadCpuNow();
            render.RenderFrame();
            draws.push_back(CpuMicrosSince(drawStart));
        }
        state.counters["render_us"] = Median(std::move(draws));
        state.counters["frame_render_us"] = Median(std::move(frames));
        state.counters["renderers"] = static_cast<double>(render.lastDrawnRenderers);
    }
}
BENCHMARK(BM_SoftwareFrameMidDrop)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
