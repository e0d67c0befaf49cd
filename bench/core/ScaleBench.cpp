// Costs that must not grow with the scene: spawning and destroying objects among many live ones,
// routines ending together, and lookups by name, path and type.

#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <chrono>
#include <ctime>
#include <deque>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr double Dt = 1.0 / 60.0;
constexpr int ChurnPerFrame = 1000;

// A component with no callbacks, owner of the routines and the marker the type lookups find.
class Host : public Component {};
class Marker : public Component {};

Routine Forever()
{
    while (true) {
        co_await WaitGame{1000.0};
    }
}

Routine EndsSoon()
{
    co_await WaitGame{0.01};
}

double ThreadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

enum class Kind {
    Plain,
    Body,
    Sprite,
    Tween,
    Routine
};

GameObject* Spawn(Engine& e, Kind kind, int serial)
{
    GameObject* o = e.CreateObject("Thing");
    switch (kind) {
    case Kind::Plain:
        break;
    case Kind::Body:
        // A static body of its own, far from the others, so the broad phase pairs nothing.
        o->transform()->SetPosition(
            {static_cast<float>(serial % 1000) * 3.0f, static_cast<float>(serial / 1000) * 3.0f, 0.0f});
        o->AddComponent<BoxCollider2D>();
        break;
    case Kind::Sprite:
        o->AddComponent<SpriteRenderer>();
        break;
    case Kind::Tween:
        Tweens::MoveX(o->transform(), 1.0f, 1000.0f);
        break;
    case Kind::Routine:
        o->AddComponent<Host>()->StartRoutine(Forever());
        break;
    }
    return o;
}

// Each iteration destroys the oldest 1,000 objects and spawns 1,000 new ones, keeping `live` alive.
// The time reported is that frame's minus an idle frame's right after it, so what the live objects
// cost every frame anyway (routine and tween passes, the physics step) is left out: the figure is the
// price of the churn itself. Items are objects spawned and destroyed.
void SpawnDestroy(benchmark::State& state, Kind kind)
{
    Log::SetConsoleLevel(LogLevel::Error);
    const int live = static_cast<int>(state.range(0));
    Engine e;
    std::deque<GameObject*> alive;
    int serial = 0;
    for (int i = 0; i < live; ++i) {
        alive.push_back(Spawn(e, kind, serial++));
    }
    e.Frame(Dt);
    e.Frame(Dt);
    using Clock = std::chrono::steady_clock;
    // The same difference in this thread's CPU time as well: on a loaded machine the wall-clock
    // figure mostly measures the other processes, this one what the churn costs here.
    double cpuChurn = 0.0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        for (int i = 0; i < ChurnPerFrame; ++i) {
            e.Destroy(alive.front());
            alive.pop_front();
            alive.push_back(Spawn(e, kind, serial++));
        }
        e.Frame(Dt);
        const auto churned = Clock::now();
        const double cpuChurned = ThreadCpuSeconds();
        e.Frame(Dt);
        const auto idle = Clock::now();
        const double cpuIdle = ThreadCpuSeconds();
        const double churn = std::chrono::duration<double>(churned - start).count();
        const double base = std::chrono::duration<double>(idle - churned).count();
        state.SetIterationTime(std::max(churn - base, 1e-9));
        cpuChurn += (cpuChurned - cpuStart) - (cpuIdle - cpuChurned);
    }
    state.SetItemsProcessed(state.iterations() * ChurnPerFrame);
    state.counters["cpu_us_per_item"] =
        1e6 * cpuChurn / static_cast<double>(state.iterations() * ChurnPerFrame);
}

void ChurnArgs(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(SpawnDestroy, plain, Kind::Plain)->Apply(ChurnArgs);
BENCHMARK_CAPTURE(SpawnDestroy, bodies, Kind::Body)->Apply(ChurnArgs);
BENCHMARK_CAPTURE(SpawnDestroy, sprites, Kind::Sprite)->Apply(ChurnArgs);
BENCHMARK_CAPTURE(SpawnDestroy, tweens, Kind::Tween)->Apply(ChurnArgs);
BENCHMARK_CAPTURE(SpawnDestroy, routines, Kind::Routine)->Apply(ChurnArgs);

// A frame among `live` static bodies that nothing moves: the whole frame, so what each idle body
// adds is the difference to the empty case divided by the bodies.
void IdleStaticBodies(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    const int live = static_cast<int>(state.range(0));
    Engine e;
    for (int i = 0; i < live; ++i) {
        Spawn(e, Kind::Body, i);
    }
    e.Frame(Dt);
    e.Frame(Dt);
    for (auto _ : state) {
        e.Frame(Dt);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IdleStaticBodies)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same static bodies in a bare Box2D world, stepped as the engine's fixed step does (its
// sub-steps, solver iterations and one force reset): what of the frame above is Box2D's own pass
// over its bodies, which no bookkeeping of ours can remove.
void IdleStaticBodiesBox2DOnly(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    const int live = static_cast<int>(state.range(0));
    Engine e; // for the engine's sub-step and solver settings only
    const PhysicsWorld& settings = PhysicsWorld::Get();
    const int subSteps = settings.SubStepsFor(static_cast<float>(Dt));
    b2World world(b2Vec2(0.0f, -9.81f));
    world.SetAutoClearForces(false);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    for (int i = 0; i < live; ++i) {
        b2BodyDef def;
        def.position.Set(static_cast<float>(i % 1000) * 3.0f, static_cast<float>(i / 1000) * 3.0f);
        world.CreateBody(&def)->CreateFixture(&box, 0.0f);
    }
    const float h = static_cast<float>(Dt) / static_cast<float>(subSteps);
    for (auto _ : state) {
        for (int i = 0; i < subSteps; ++i) {
            world.Step(h, settings.velocityIterations, settings.positionIterations);
        }
        world.ClearForces();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IdleStaticBodiesBox2DOnly)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Objects destroyed after a delay: 1,000 a frame come due among `live` waiting ones.
void TimedDestroy(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    const int live = static_cast<int>(state.range(0));
    Engine e;
    // Every object waits 1,000 frames, so 1,000 fall due each frame once the pipeline is full.
    const int frames = live / ChurnPerFrame;
    for (int f = 0; f < frames; ++f) {
        for (int i = 0; i < ChurnPerFrame; ++i) {
            e.Destroy(e.CreateObject("Late"), static_cast<float>(frames * Dt));
        }
        e.Frame(Dt);
    }
    for (auto _ : state) {
        for (int i = 0; i < ChurnPerFrame; ++i) {
            e.Destroy(e.CreateObject("Late"), static_cast<float>(frames * Dt));
        }
        e.Frame(Dt);
    }
    state.SetItemsProcessed(state.iterations() * ChurnPerFrame);
}
BENCHMARK(TimedDestroy)->Arg(10000)->Arg(100000)->Iterations(50)->Unit(benchmark::kMillisecond);

// 10,000 routines of one component end in the same frame.
void RoutinesEndingTogether(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Engine e;
    auto* host = e.CreateObject("Host")->AddComponent<Host>();
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 10000; ++i) {
            host->StartRoutine(EndsSoon());
        }
        state.ResumeTiming();
        e.Frame(Dt);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(RoutinesEndingTogether)->Iterations(10)->Unit(benchmark::kMillisecond);

// `count` roots named "Obj<i>", each with a child "Child"; a tenth carry a Marker.
void BuildNamed(Engine& e, int count)
{
    for (int i = 0; i < count; ++i) {
        GameObject* o = e.CreateObject("Obj" + std::to_string(i));
        e.CreateObject("Child", o);
        if (i % 10 == 0) {
            o->AddComponent<Marker>();
        }
    }
    e.Frame(Dt);
}

void FindObjectByName(benchmark::State& state)
{
    Engine e;
    const int count = static_cast<int>(state.range(0));
    BuildNamed(e, count);
    const std::string last = "Obj" + std::to_string(count - 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.FindObject(last));
    }
}
BENCHMARK(FindObjectByName)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void FindObjectByPath(benchmark::State& state)
{
    Engine e;
    const int count = static_cast<int>(state.range(0));
    BuildNamed(e, count);
    const std::string path = "Obj" + std::to_string(count - 1) + "/Child";
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.FindByPath(path));
    }
}
BENCHMARK(FindObjectByPath)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The first Host among `count` objects that carry none but the last.
void FindFirstOfType(benchmark::State& state)
{
    Engine e;
    const int count = static_cast<int>(state.range(0));
    BuildNamed(e, count);
    e.CreateObject("Last")->AddComponent<Host>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.FindObjectOfType<Host>());
    }
}
BENCHMARK(FindFirstOfType)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Every Marker (a tenth of the objects): the cost per object found.
void FindAllOfType(benchmark::State& state)
{
    Engine e;
    const int count = static_cast<int>(state.range(0));
    BuildNamed(e, count);
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.FindObjectsOfType<Marker>());
    }
    state.SetItemsProcessed(state.iterations() * (count / 10));
}
BENCHMARK(FindAllOfType)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// A chain of `depth` objects, each a step right of its parent; returns its deepest.
GameObject* BuildChain(Engine& e, GameObject* root, int64_t depth)
{
    GameObject* tip = root;
    for (int64_t i = 1; i < depth; ++i) {
        tip = e.CreateObject("Link", tip);
        tip->transform()->SetLocalPosition({0.1f, 0.0f, 0.0f});
    }
    return tip;
}

// The world position of the deepest of a chain of `depth` objects, right after its root moved.
void DeepWorldPosition(benchmark::State& state)
{
    Engine e;
    GameObject* root = e.CreateObject("Link");
    GameObject* tip = BuildChain(e, root, state.range(0));
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        root->transform()->SetPosition({x, 0.0f, 0.0f});
        benchmark::DoNotOptimize(tip->transform()->position());
        benchmark::DoNotOptimize(tip->transform()->position());
    }
}
BENCHMARK(DeepWorldPosition)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

// The world positions of 100 leaves under one chain of `depth` objects, right after its root moved:
// the cost per leaf read.
void LeavesWorldPosition(benchmark::State& state)
{
    Engine e;
    GameObject* root = e.CreateObject("Link");
    GameObject* tip = BuildChain(e, root, state.range(0));
    std::vector<Transform*> leaves;
    for (int i = 0; i < 100; ++i) {
        leaves.push_back(e.CreateObject("Leaf", tip)->transform());
        leaves.back()->SetLocalPosition({0.0f, 0.01f * static_cast<float>(i), 0.0f});
    }
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.001f;
        root->transform()->SetPosition({x, 0.0f, 0.0f});
        for (Transform* leaf : leaves) {
            benchmark::DoNotOptimize(leaf->position());
        }
    }
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(LeavesWorldPosition)->Arg(4)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
