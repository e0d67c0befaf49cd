#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr float H = 1.0f / 60.0f;

// A run's world: a ground, and `count` hill objects spread along it, most with a body, a few with a
// trail; under the object and physics containers as the hill keeps them, or all at the root.
void BuildRun(Engine& engine, int count, bool containers)
{
    GameObject* ground = engine.CreateObject("Ground");
    ground->transform()->SetPosition({static_cast<float>(count) * 0.6f, -1.0f, 0.0f});
    ground->AddComponent<BoxCollider2D>()->SetSize({static_cast<float>(count) * 1.2f + 20.0f, 1.0f});
    GameObject* objects = engine.CreateObject("Objects");
    GameObject* physics = engine.CreateObject("Physics");
    for (int i = 0; i < count; ++i) {
        const bool body = i % 4 != 0;
        GameObject* holder = containers ? (body ? physics : objects) : nullptr;
        GameObject* o = engine.CreateObject("Thing" + std::to_string(i), holder);
        o->transform()->SetPosition({static_cast<float>(i) * 1.2f, 0.0f, 0.0f});
        if (body) {
            o->AddComponent<Rigidbody2D>();
            o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        }
        if (i % 50 == 0) {
            o->AddComponent<TrailRenderer>();
        }
    }
    for (int i = 0; i < 120; ++i) {
        engine.Frame(H);
    }
}

// Re-centring the whole world of a run (there and back, so positions stay put).
void BM_ShiftOrigin(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    BuildRun(engine, static_cast<int>(state.range(0)), state.range(1) != 0);
    float sign = 1.0f;
    for (auto _ : state) {
        engine.ShiftOrigin({-10000.0f * sign, 3.0f * sign});
        sign = -sign;
    }
}
BENCHMARK(BM_ShiftOrigin)
    ->ArgNames({"objects", "containers"})
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Unit(benchmark::kMicrosecond);

// Pooled hill objects with a body and a concave outline, parked and taken out again: one iteration
// deactivates every one of them (parking it in storage) and activates them again at a new place.
// The fixed steps between the two halves, as a game has them, are not timed.
void BM_PoolDeactivateAndActivate(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Get();
    const int count = static_cast<int>(state.range(0));
    std::vector<GameObject*> pooled;
    pooled.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.CreateObject("Spike");
        o->transform()->SetPosition({static_cast<float>(i) * 2.0f, 0.0f, 0.0f});
        o->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
        o->AddComponent<PolygonCollider2D>()->SetPoints({{-0.5f, -0.5f},
                                                         {0.5f, -0.5f},
                                                         {0.5f, 0.5f},
                                                         {0.2f, 0.5f},
                                                         {0.0f, 0.0f},
                                                         {-0.2f, 0.5f},
                                                         {-0.5f, 0.5f}});
        pooled.push_back(o);
    }
    world.Step(H);
    float x = 0.0f;
    for (auto _ : state) {
        for (GameObject* o : pooled) {
            o->SetActive(false);
            o->transform()->SetPosition({-100.0f, -100.0f, 0.0f});
        }
        state.PauseTiming();
        world.Step(H);
        state.ResumeTiming();
        x += 1.0f;
        for (size_t i = 0; i < pooled.size(); ++i) {
            pooled[i]->transform()->SetPosition({static_cast<float>(i) * 2.0f + x, 0.0f, 0.0f});
            pooled[i]->SetActive(true);
        }
        state.PauseTiming();
        world.Step(H);
        state.ResumeTiming();
    }
    state.counters["objects"] = count;
}
BENCHMARK(BM_PoolDeactivateAndActivate)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
