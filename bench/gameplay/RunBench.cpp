// The run scene's whole frame, headless, at three points of a run: just after the start, after 1 km
// and after 100 km (16 re-centrings of the world). The character is carried down the hill in steps of
// at most half a window per frame, so the window, the clean-up and the re-centring work as in play, and
// it cannot die. Each frame is timed on its own; the median is the counter median_us.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/ItemSwitches.h"
#include "gameplay/ProceduralTerrain.h"
#include "gameplay/Wobzel.h"
#include "platform/CloudSave.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

namespace {

constexpr double FrameTime = 1.0 / 60.0;
// Feet per world unit of run distance.
constexpr float FeetPerUnit = 2.0f;
// The carry's step while getting there (half the window) and while timing (a fast roll).
constexpr float CarryStep = 20.0f;
constexpr float TimedStep = 0.75f;
// The character rides this high above the ground.
constexpr float CarryHeight = 1.0f;
constexpr int TimedFrames = 600;
constexpr int SettleFrames = 120;

// One app run of the run scene with the character free and immortal.
class Run {
public:
    Run()
    {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::CloudSave::Install(nullptr);
        SaveManager::ResetState();
        SaveManager::SetupCloudVars();
        SaveManager::currentWorld = 0;
        EconomyLoader::ResetToDefaults();
        ItemSwitches::ResetSwitches();
        ProceduralTerrain::TemplateListing.clear();
        // Every first-time popup seen: they would freeze the run.
        for (int i = 1; i <= 15; ++i) {
            platform::Preferences::Get().SetInt("tutorial" + std::to_string(i), 1);
        }
        eng = std::make_unique<engine::Engine>();
        GameplayScenes::Register(*eng);
        eng->RegisterScene("Game Bench", [](engine::Scene&) { GameplayScenes::BuildGameScene(false); });
        eng->LoadScene("Game Bench");
        Frames(2);
        wobzel = Wobzel::instance.Get();
        hill = ProceduralTerrain::instance.Get();
        wobzel->canDie = false;
    }

    ~Run()
    {
        eng.reset();
        ProceduralTerrain::TemplateListing.clear();
        SaveManager::ResetState();
        platform::CloudSave::Install(nullptr);
        platform::Preferences::Install(nullptr);
    }

    void Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            eng->Frame(FrameTime);
        }
    }

    // Absolute x of the character.
    float AbsoluteX() const { return wobzel->transform()->position().x + hill->worldOffsetX; }

    // Puts the character `step` further down the hill, just above the ground, rolling on.
    void Carry(float step)
    {
        engine::Transform* t = wobzel->transform();
        const float x = t->position().x + step;
        t->SetPosition({x, hill->GetGroundHeightAbsolute(x) + CarryHeight, t->position().z});
        if (engine::Rigidbody2D* body = wobzel->GetBody()) {
            body->SetVelocity({step / static_cast<float>(FrameTime), 0.0f});
        }
        Frames(1);
    }

    // Carries the character until the run distance reaches `feet`.
    void CarryToFeet(float feet)
    {
        const float goal = hill->slopeStart + feet / FeetPerUnit;
        while (AbsoluteX() < goal) {
            Carry(std::min(CarryStep, goal - AbsoluteX()));
        }
        Frames(SettleFrames);
    }

    // Times frames one by one while the character rolls on; the median in microseconds.
    double MedianFrameMicros()
    {
        std::vector<double> times;
        times.reserve(TimedFrames);
        for (int i = 0; i < TimedFrames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            Carry(TimedStep);
            times.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
        std::nth_element(times.begin(), times.begin() + TimedFrames / 2, times.end());
        return times[TimedFrames / 2];
    }

    std::unique_ptr<engine::Engine> eng;
    Wobzel* wobzel = nullptr;
    ProceduralTerrain* hill = nullptr;
};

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
