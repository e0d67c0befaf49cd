/*
 * Times an engine under four loads: empty frames, frames updating 10,000 components, frames with
 * 10,000 waiting routines, and instantiating a two-object template 1,000 times.
 */
#include <benchmark/benchmark.h>

#include "engine/scene/Engine.h"

using namespace engine;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

Routine Forever()
{
    // At 1/60 a frame, one wait spans about 60,000 frames, so the timed frames mostly find the
    // routine suspended.
    while (true) {
        co_await WaitGame{1000.0};
    }
}

void EmptyFrame(benchmark::State& state)
{
    Engine e;
    for (auto _ : state) {
        e.Frame(1.0 / 60.0);
    }
}
BENCHMARK(EmptyFrame);

void TenThousandComponents(benchmark::State& state)
{
    Engine e;
    for (int i = 0; i < 10000; ++i) {
        e.CreateObject("S")->AddComponent<Spinner>();
    }
    // Runs untimed, so first-frame work for the new components stays out of the figure.
    e.Frame(1.0 / 60.0);
    for (auto _ : state) {
        e.Frame(1.0 / 60.0);
    }
}
BENCHMARK(TenThousandComponents);

void TenThousandWaitingRoutines(benchmark::State& state)
{
    Engine e;
    auto* host = e.CreateObject("Host")->AddComponent<Spinner>();
    for (int i = 0; i < 10000; ++i) {
        host->StartRoutine(Forever());
    }
    for (auto _ : state) {
        e.Frame(1.0 / 60.0);
    }
}
BENCHMARK(TenThousandWaitingRoutines);

void InstantiateThousand(benchmark::State& state)
{
    Engine e;
    // The lambda captures nothing and reaches the engine through Current(); 1,000 crates make
    // 2,000 objects per iteration.
    e.RegisterTemplate("Crate", [](GameObject& root) {
        root.AddComponent<Spinner>();
        Engine::Current().CreateObject("Lid", &root)->AddComponent<Spinner>();
    });
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            e.Instantiate("Crate");
        }
        state.PauseTiming();
        for (GameObject* o : e.AllObjects(true)) {
            // Destroys roots only, leaving each Lid to go with its Crate.
            if (o->parent() == nullptr) {
                e.Destroy(o);
            }
        }
        e.Frame(1.0 / 60.0);
        state.ResumeTiming();
    }
}
BENCHMARK(InstantiateThousand);

} // namespace

BENCHMARK_MAIN();
