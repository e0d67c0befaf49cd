#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PolygonDecomposer.h"

using namespace engine;

namespace {

// A filled ground chunk as the hill builds it: `count` surface points of a bumpy slope, closed by
// the two corners far below (concave wherever the surface dips).
std::vector<Vec2> GroundOutline(int count)
{
    std::vector<Vec2> outline;
    outline.reserve(static_cast<size_t>(count) + 2);
    const float step = 0.5f;
    for (int i = 0; i < count; ++i) {
        const float x = static_cast<float>(i) * step;
        const float y = -0.35f * x + 1.5f * std::sin(x * 0.7f) + 0.6f * std::sin(x * 2.3f + 1.0f) +
                        0.25f * std::sin(x * 5.1f);
        outline.emplace_back(x, y);
    }
    const float right = static_cast<float>(count - 1) * step;
    outline.emplace_back(right, -0.35f * right - 30.0f);
    outline.emplace_back(0.0f, -30.0f);
    return outline;
}

void BM_GroundPolygonSplit(benchmark::State& state)
{
    const std::vector<std::vector<Vec2>> paths{GroundOutline(static_cast<int>(state.range(0)))};
    size_t pieces = 0;
    for (auto _ : state) {
        auto result = PolygonDecomposer::Decompose(paths, 8);
        pieces = result.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["pieces"] = static_cast<double>(pieces);
}
BENCHMARK(BM_GroundPolygonSplit)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
