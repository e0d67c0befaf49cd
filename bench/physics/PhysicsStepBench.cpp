/*
 * Times one fixed physics step, called straight on the world instead of through a whole engine
 * frame, under three loads: boxes resting on a ground, boxes with contact listeners, and a crowd
 * of sleeping circles beside one that moves. Each benchmark builds its own engine and scene, and
 * the physics world is reached only once that engine exists. Building and settling stay outside
 * the timed loop, and the counters are read afterwards, so they describe the last step and not an
 * average.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

constexpr float H = 1.0f / 60.0f;

// Counts contact callbacks so the dispatch work cannot be optimised away.
class Counter : public Component {
public:
    void OnCollisionStay2D(const Collision2D&) override { ++count; }
    int count = 0;
};

// A long one-way chain ground with `count` boxes resting on it in rows.
void BuildRestingScene(Engine& engine, int count, bool listeners)
{
    GameObject* ground = engine.CreateObject("Ground");
    std::vector<Vec2> points;
    // The ground reaches past the boxes at both ends: for 50 boxes it runs from -10 to about 80
    // while the last box is placed at 58.8.
    const float width = static_cast<float>(count) * 1.2f + 20.0f;
    for (float x = -10.0f; x <= width; x += 0.5f) {
        points.emplace_back(x, 0.2f * std::sin(x * 0.3f));
    }
    auto* edge = ground->AddComponent<EdgeCollider2D>();
    edge->SetPoints(points);
    edge->SetUsedByEffector(true);
    auto* effector = ground->AddComponent<PlatformEffector2D>();
    effector->surfaceArc = 210.0f;
    effector->rotationalOffset = -45.0f;
    effector->useColliderMask = false;
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.CreateObject("Box" + std::to_string(i));
        // A spacing of 1.2 leaves gaps of 0.4 between boxes 0.8 wide, and their undersides start
        // at 0.6, clear of the ground's crests at 0.2.
        o->transform()->SetPosition({static_cast<float>(i) * 1.2f, 1.0f, 0.0f});
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
        if (listeners) {
            o->AddComponent<Counter>();
        }
    }
    // Let everything settle onto the ground.
    for (int i = 0; i < 180; ++i) {
        PhysicsWorld::Get().Step(H);
    }
}

void BM_FixedStepRestingBodies(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    BuildRestingScene(engine, static_cast<int>(state.range(0)), false);
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) {
        world.Step(H);
    }
    state.counters["subSteps"] = world.lastStep().subSteps;
    state.counters["contactEvents"] = world.lastStep().contactEvents;
}
BENCHMARK(BM_FixedStepRestingBodies)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

// 200 touching pairs, each delivering a stay to both sides every step, with a listener on one side.
void BM_ContactDispatch200Pairs(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    BuildRestingScene(engine, 200, true);
    PhysicsWorld& world = PhysicsWorld::Get();
    for (auto _ : state) {
        world.Step(H);
    }
    state.counters["contactEvents"] = world.lastStep().contactEvents;
}
BENCHMARK(BM_ContactDispatch200Pairs)->Unit(benchmark::kMicrosecond);

// A fixed step among `count` sleeping bodies nothing writes, beside one body code moves every step:
// what the idle bodies add to a step (subtract the Arg(0) figure, divide by the count).
void BM_StepAmongSleepingBodies(benchmark::State& state)
{
    Log::SetConsoleLevel(LogLevel::Error);
    Engine engine;
    PhysicsWorld& world = PhysicsWorld::Get();
    // This scene has no ground, so gravity is off to keep the circles where they are placed.
    world.SetGravity({0.0f, 0.0f});
    const auto count = static_cast<int>(state.range(0));
    std::vector<Rigidbody2D*> sleepers;
    sleepers.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        GameObject* o = engine.CreateObject("Sleeper");
        // Rows of 1000, 2 apart, keep circles of radius 0.5 from touching: index 2500 lands at x
        // 1000, y 4.
        o->transform()->SetPosition(
            {static_cast<float>(i % 1000) * 2.0f, static_cast<float>(i / 1000) * 2.0f, 0.0f});
        sleepers.push_back(o->AddComponent<Rigidbody2D>());
        o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    }
    GameObject* mover = engine.CreateObject("Mover");
    // Ten below the lowest row, the mover's path along x meets no sleeper, as a contact could wake
    // one.
    mover->transform()->SetPosition({0.0f, -10.0f, 0.0f});
    mover->AddComponent<Rigidbody2D>();
    mover->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    world.Step(H);
    for (Rigidbody2D* rb : sleepers) {
        rb->Sleep();
    }
    world.Step(H);
    float x = 0.0f;
    for (auto _ : state) {
        // The position changes on every step, sweeping from 0 to just past 100 and then jumping
        // back, so the mover stays in range however many iterations run.
        x = x > 100.0f ? 0.0f : x + 0.1f;
        mover->transform()->SetPosition({x, -10.0f, 0.0f});
        world.Step(H);
    }
    state.counters["bodies"] = world.lastStep().bodies;
}
BENCHMARK(BM_StepAmongSleepingBodies)->Arg(0)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
