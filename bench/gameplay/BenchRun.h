#pragma once

// One app run of the run scene, headless, with the character free and immortal, for the run
// benchmarks. The character is carried down the hill in steps of at most half a window per frame,
// so the window, the clean-up and the re-centring work as in play, and it cannot die.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/Registration.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/ItemSwitches.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/cloud_save/CloudSave.h"

namespace bench_run {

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

// Microseconds since `start`.
inline double MicrosSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// CPU time of the calling thread: on a loaded machine it counts the frame's own work, not the time
// it waited for a core.
inline std::chrono::nanoseconds ThreadCpuNow()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Microseconds of this thread's CPU time since `start` (from ThreadCpuNow).
inline double CpuMicrosSince(std::chrono::nanoseconds start)
{
    return std::chrono::duration<double, std::micro>(ThreadCpuNow() - start).count();
}

// The median of the samples (the upper one of an even count); 0 for none.
inline double Median(std::vector<double> samples)
{
    if (samples.empty()) {
        return 0.0;
    }
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    return *middle;
}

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
        Registration::RegisterGame(*eng);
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
            times.push_back(MicrosSince(start));
        }
        return Median(std::move(times));
    }

    std::unique_ptr<engine::Engine> eng;
    Wobzel* wobzel = nullptr;
    ProceduralTerrain* hill = nullptr;
};

} // namespace bench_run
