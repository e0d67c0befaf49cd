#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

using namespace engine;

namespace {

// A canvas of 500 elements: 20 panels, each a grid of 24 images with a stretched background.
void BuildCanvas(Engine& e)
{
    e.Service<UiService>().SetScreenSize({1280, 720});
    GameObject* root = e.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    int count = 1;
    for (int p = 0; p < 20; ++p) {
        GameObject* panel = e.CreateObject("Panel" + std::to_string(p), root);
        auto* rt = panel->AddComponent<RectTransform>();
        rt->SetAnchors({0.05f * (p % 5), 0.25f * (p / 5)}, {0.05f * (p % 5) + 0.2f, 0.25f * (p / 5) + 0.25f});
        rt->SetSizeDelta({-8, -8});
        panel->AddComponent<GridLayoutGroup>()->cellSize = {30, 30};
        ++count;
        for (int i = 0; i < 24 && count < 500; ++i, ++count) {
            GameObject* cell = e.CreateObject("Cell", panel);
            cell->AddComponent<RectTransform>();
            cell->AddComponent<Image>();
        }
    }
}

void LayOutCanvasOf500Elements(benchmark::State& state)
{
    Engine e;
    BuildCanvas(e);
    UiService& ui = e.Service<UiService>();
    ui.UpdateLayout();
    bool wide = false;
    for (auto _ : state) {
        // A screen change each round, so every rectangle really moves.
        wide = !wide;
        ui.SetScreenSize(wide ? Vec2(1920, 1080) : Vec2(1280, 720));
        ui.UpdateLayout();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(LayOutCanvasOf500Elements);

void RebuildMeshesOf500Elements(benchmark::State& state)
{
    Engine e;
    BuildCanvas(e);
    e.Service<UiService>().UpdateLayout();
    auto images = e.FindObjectsOfType<Image>();
    for (auto _ : state) {
        for (Image* image : images) {
            image->SetVerticesDirty();
            benchmark::DoNotOptimize(image->mesh().vertices.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(images.size()));
}
BENCHMARK(RebuildMeshesOf500Elements);

} // namespace

BENCHMARK_MAIN();
