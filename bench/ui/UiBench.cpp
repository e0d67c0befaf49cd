/*
 * Measures the UI in three ways: laying out a canvas after a screen change, rebuilding image
 * meshes, and stepping whole frames with an unchanging result screen. The first two share
 * BuildCanvas and use a bare Engine; the third goes through the test driver and a null window.
 * Each one builds and settles its scene before timing, so the loops leave out the cost of
 * construction.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "../gameplay/AllocationCounter.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "support/TestDriver.h"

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
    // Starts at 1 for the root, and each panel and cell adds one. The cap of 500 bites in the last
    // panel: it brings the count to 477, so 23 cells fit instead of 24, which gives 1 + 20 + 479
    // elements.
    int count = 1;
    for (int p = 0; p < 20; ++p) {
        GameObject* panel = e.CreateObject("Panel" + std::to_string(p), root);
        auto* rt = panel->AddComponent<RectTransform>();
        // Five columns by four rows of anchors, each 0.2 wide and 0.25 high. Panel 7 is column 2,
        // row 1, and spans 0.1 to 0.3 across and 0.25 to 0.5 up.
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
        // The first round goes to 1920x1080 because BuildCanvas left the screen at 1280x720;
        // starting with the small size would make that round a change to the same size.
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
    // Gives the rectangles their sizes first, so the meshes are not built from a canvas that was
    // never laid out.
    e.Service<UiService>().UpdateLayout();
    auto images = e.FindObjectsOfType<Image>();
    for (auto _ : state) {
        for (Image* image : images) {
            image->SetVerticesDirty();
            // Reading the mesh straight after marking it dirty keeps a rebuild that waits for the
            // next read inside the timed loop.
            benchmark::DoNotOptimize(image->mesh().vertices.data());
        }
    }
    // Counts the images found, not the canvas's elements: BuildCanvas puts an Image on its 479
    // cells but not on the root or the panels.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(images.size()));
}
BENCHMARK(RebuildMeshesOf500Elements);

// A result screen over the game: a dimmed backdrop, a stretched panel with a title, four rows of label and
// figure texts with icons, a masked scroll list of 30 items in a grid, and two buttons with captions.
void BuildResultScreen(Engine& e)
{
    // The screen comes to 42 images (backdrop, panel, 4 rows, 4 icons, 30 items, 2 buttons) and 41
    // texts (title, 8 in the rows, 30 item captions, 2 button captions). Adding to it shifts the
    // timing and the allocation count of the frame benchmark.
    GameObject* root = e.CreateObject("ResultCanvas");
    root->AddComponent<Canvas>()->SetSortingOrder(10);
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280, 720};
    auto stretched = [&e](const std::string& name, GameObject* parent, Vec2 min, Vec2 max) {
        GameObject* object = e.CreateObject(name, parent);
        auto* rt = object->AddComponent<RectTransform>();
        rt->SetAnchors(min, max);
        rt->SetSizeDelta({-16, -16});
        return object;
    };
    auto text = [&e](const std::string& name, GameObject* parent, const std::string& value) {
        GameObject* object = e.CreateObject(name, parent);
        object->AddComponent<RectTransform>()->SetSizeDelta({220, 48});
        object->AddComponent<Text>()->SetText(value);
        return object;
    };
    stretched("Backdrop", root, {0, 0}, {1, 1})->AddComponent<Image>();
    GameObject* panel = stretched("Panel", root, {0.1f, 0.1f}, {0.9f, 0.9f});
    panel->AddComponent<Image>();
    text("Title", stretched("Header", panel, {0, 0.85f}, {1, 1}), "Run complete");
    for (int row = 0; row < 4; ++row) {
        // Rows step down by 0.12 and are 0.1 high, which leaves a gap of 0.02: row 0 spans 0.65 to
        // 0.75, row 3 spans 0.29 to 0.39.
        const float y = 0.65f - 0.12f * static_cast<float>(row);
        GameObject* line = stretched("Row" + std::to_string(row), panel, {0.05f, y}, {0.5f, y + 0.1f});
        line->AddComponent<Image>();
        text("Label", line, "Distance")->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
        text("Figure", line, std::to_string(1806 - row * 100) + " ft");
        GameObject* icon = e.CreateObject("Icon", line);
        icon->AddComponent<RectTransform>()->SetSizeDelta({40, 40});
        icon->AddComponent<Image>();
    }
    GameObject* viewport = stretched("Viewport", panel, {0.55f, 0.15f}, {0.95f, 0.8f});
    viewport->AddComponent<RectMask2D>();
    GameObject* content = stretched("Content", viewport, {0, 1}, {1, 1});
    // Replaces the -16 set by stretched: these anchors share the same y, so they give the list no
    // height of their own.
    content->GetComponent<RectTransform>()->SetSizeDelta({0, 900});
    content->AddComponent<GridLayoutGroup>()->cellSize = {96, 96};
    for (int i = 0; i < 30; ++i) {
        GameObject* item = stretched("Item" + std::to_string(i), content, {0, 0}, {1, 1});
        item->AddComponent<Image>();
        text("Caption", item, "Item " + std::to_string(i));
    }
    for (int b = 0; b < 2; ++b) {
        GameObject* button = stretched("Button" + std::to_string(b), panel, {0.05f + 0.25f * b, 0.02f},
                                       {0.25f + 0.25f * b, 0.12f});
        button->AddComponent<Image>();
        text("Caption", button, b == 0 ? "Again" : "Store");
    }
}

// Whole headless frames (null render target) with the result screen up and nothing on it changing,
// which is how it sits most of the time: the layout pass and the canvas draw. Also reports the heap
// allocations per frame.
void ResultScreenFrameOnNullTarget(benchmark::State& state)
{
    tz::TestDriver driver;
    Engine& e = driver.engine();
    e.Service<RenderService>().AttachWindow(Window::OpenNull(1280, 720));
    e.Service<UiService>().SetScreenSize({1280, 720});
    BuildResultScreen(e);
    // Frames stepped before the count starts keep first-time work, such as the first layout, out
    // of the figures.
    driver.Step(3);
    int64_t frames = 0;
    // The counter is a running total, so the loop's share is the difference between two readings.
    // Nothing that allocates should be added between them, or it would be charged to the frames.
    const bench_alloc::AllocationCount before = bench_alloc::AllocationsSoFar();
    for (auto _ : state) {
        driver.Step();
        ++frames;
    }
    const bench_alloc::AllocationCount spent =
        bench_alloc::AllocationsBetween(before, bench_alloc::AllocationsSoFar());
    state.counters["allocs_per_frame"] = static_cast<double>(spent.allocations) / static_cast<double>(frames);
}
BENCHMARK(ResultScreenFrameOnNullTarget)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
