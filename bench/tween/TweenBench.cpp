/*
 * Measures one TweenManager::Advance call with 10,000 tweens running, first on transforms and then
 * on plain floats. The tweens are created before the timed loop and loop endlessly, so each round
 * advances the same load by a sixtieth of a second.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

// One frame of 10,000 running transform moves (endless yoyo loops, so none finishes mid-run).
void BM_AdvanceTenThousandTweens(benchmark::State& state)
{
    engine::Engine eng;
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        engine::GameObject* o = eng.CreateObject("Item");
        engine::Tweens::Move(o->transform(), engine::Vec3(static_cast<float>(i % 100), 5.0f, 0.0f), 1.0f)
            .SetEase(engine::Ease::InOutSine)
            .SetLoops(-1, engine::LoopType::Yoyo);
        objects.push_back(o);
    }
    engine::TweenManager& manager = eng.Service<engine::TweenManager>();
    for (auto _ : state) {
        manager.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    }
    // Read after the loop, so the report shows how many tweens were still running at the end.
    state.counters["tweens"] = manager.ActiveCount();
    benchmark::DoNotOptimize(objects.back()->transform()->position());
}
BENCHMARK(BM_AdvanceTenThousandTweens)->Unit(benchmark::kMicrosecond);

// The same number of value tweens, which write through a plain callback.
void BM_AdvanceTenThousandValueTweens(benchmark::State& state)
{
    engine::Engine eng;
    std::vector<float> values(10000);
    for (size_t i = 0; i < values.size(); ++i) {
        // Each callback keeps a reference to the vector and its own copy of i, so values is sized
        // beforehand and must not go away while the manager advances. No ease is set here, unlike
        // above, so the two timings differ by more than the way they write.
        engine::Tweens::Value(0.0f, 1.0f, 1.0f, [&values, i](float v) { values[i] = v; }).SetLoops(-1);
    }
    engine::TweenManager& manager = eng.Service<engine::TweenManager>();
    for (auto _ : state) {
        manager.Advance(1.0f / 60.0f, 1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_AdvanceTenThousandValueTweens)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
