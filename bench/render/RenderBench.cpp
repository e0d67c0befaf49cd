/*
 * Times two software drawing paths: whole frames of a scene through the render service, and one
 * stretched fill over a bare pixel buffer. The frame benchmark builds its camera, sprites and
 * optional ground before the timed loop, so the loop holds nothing but RenderFrame. The cover
 * benchmark needs no engine: it hands StretchLinear raw views of two vectors, which must stay
 * alive and keep their size until the loop ends.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderService.h"
#include "engine/render/SpanFiller.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/SpriteLibrary.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "support/TestDriver.h"

using namespace engine;

namespace {

// Ground of 80 columns (160 triangles) along a tilted, wavy line.
void AddGround(Engine& engine)
{
    GameObject* object = engine.CreateObject("Ground");
    auto* ground = object->AddComponent<MeshRenderer>();
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i <= 80; ++i) {
        const float x = -6.4f + 12.8f * static_cast<float>(i) / 80.0f;
        const float y = -1.5f - x * 0.12f + 0.25f * std::sin(x * 1.3f);
        vertices.emplace_back(x, y, 0.0f);
        vertices.emplace_back(x, -3.6f, 0.0f);
        // Step i has just added vertices 2i (top) and 2i + 1 (base); the first step has no column
        // before it to join. At i = 1, a is 0 and the two triangles are 0, 2, 1 and 1, 2, 3.
        if (i > 0) {
            const int a = (i - 1) * 2;
            triangles.insert(triangles.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    ground->mesh->SetVertices(std::move(vertices));
    ground->mesh->SetTriangles(std::move(triangles));
    ground->material.color = Color::FromBytes(108, 194, 74);
}

// Arguments: number of sprites, ground on (1) or off (0).
void BM_SoftwareFrame(benchmark::State& state)
{
    tz::TestDriver driver;
    Engine& engine = driver.engine();
    RenderService& render = engine.Service<RenderService>();
    render.AttachWindow(Window::OpenHeadless(1280, 720));
    // 3.6 times 1280/720 is 6.4, the ground's half-width, and the ground's base lies at -3.6.
    engine.CreateObject("Camera")->AddComponent<Camera>()->SetOrthographicSize(3.6f);
    auto collection = engine.Service<SpriteLibrary>().Collection("Demo");
    const char* names[] = {"ball", "crate", "star", "gem"};
    for (int i = 0; i < state.range(0); ++i) {
        GameObject* object = engine.CreateObject("Sprite");
        // Scatters the sprites the same way on each run. The x and y strides repeat together after
        // 100 * 97 = 9700 sprites, so 2000 sprites take 2000 different spots. Sprite 1 lands at x
        // = -1.612, y = 0.316 or so, z = 1.
        object->transform()->SetPosition(Vec3(-6.2f + 12.4f * static_cast<float>((i * 37) % 100) / 100.0f,
                                              -3.4f + 6.8f * static_cast<float>((i * 53) % 97) / 97.0f,
                                              static_cast<float>(i % 7)));
        object->transform()->SetLocalScale(Vec3(0.5f, 0.5f, 1));
        object->AddComponent<ToolkitSprite>()->SetSprite(collection, names[i % 4]);
    }
    if (state.range(1) != 0) {
        AddGround(engine);
    }
    for (auto _ : state) {
        render.RenderFrame();
    }
    state.counters["renderers"] = static_cast<double>(render.lastDrawnRenderers);
}
BENCHMARK(BM_SoftwareFrame)
    ->Args({2000, 1})
    ->Args({2000, 0})
    ->Args({0, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMillisecond);

// A translucent 64x64 cover stretched over a 2340x1080 screen, as a screen's wait cover is. Argument: the
// cover is one colour (1) or its texels differ (0).
void BM_StretchedCover(benchmark::State& state)
{
    constexpr int Width = 2340;
    constexpr int Height = 1080;
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(Width) * Height);
    for (std::size_t i = 0; i < screen.size(); ++i) {
        screen[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    std::vector<std::uint32_t> cover(64 * 64, 0x99000000u);
    if (state.range(0) == 0) {
        for (std::size_t i = 0; i < cover.size(); ++i) {
            // The top byte stays 0x99 as in the one-colour case; the low byte runs through 256
            // values, so the pattern repeats after four rows of 64.
            cover[i] = 0x99000000u | static_cast<std::uint32_t>(i & 0xff);
        }
    }
    SpanSurface surface;
    surface.pixels = reinterpret_cast<std::uint8_t*>(screen.data());
    // Pitches count bytes, not pixels: 9360 for a screen row here, 256 for a cover row below.
    surface.pitch = Width * 4;
    surface.width = Width;
    surface.height = Height;
    surface.clip = PixelRect{0, 0, Width, Height};
    const SpanPicture picture{reinterpret_cast<const std::uint8_t*>(cover.data()), 64 * 4, 64, 64};
    for (auto _ : state) {
        SpanFiller::StretchLinear(surface, picture, PixelRect{0, 0, 64, 64}, PixelRect{0, 0, Width, Height},
                                  SpanTint{});
        benchmark::DoNotOptimize(screen.data());
    }
}
BENCHMARK(BM_StretchedCover)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
