// What showing one video picture costs the main thread on a software target: the new pixels handed to the
// picture's texture, its upload and its draw as a lone quad at its own size, as the views draw it.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

constexpr int ScreenWidth = 2340;
constexpr int ScreenHeight = 1080;

RenderVertex Corner(float x, float y, float u, float v)
{
    RenderVertex out;
    out.x = x;
    out.y = y;
    out.u = u;
    out.v = v;
    return out;
}

// Arguments: picture width, height, and whether the picture says it is opaque (1) or not (0).
void BM_VideoPictureShown(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::unique_ptr<Window> window = Window::OpenHeadless(ScreenWidth, ScreenHeight);
    RenderDevice& device = window->device();
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
    std::shared_ptr<Texture> picture = Texture::FromPixels("Video", width, height, rgba);
    picture->opaque = state.range(2) != 0;
    const float x0 = static_cast<float>((ScreenWidth - width) / 2);
    const float y0 = static_cast<float>((ScreenHeight - height) / 2);
    const float x1 = x0 + static_cast<float>(width);
    const float y1 = y0 + static_cast<float>(height);
    // The canvas's corner order: bottom-left first.
    const std::vector<RenderVertex> quad = {Corner(x0, y1, 0, 1), Corner(x0, y0, 0, 0), Corner(x1, y0, 1, 0),
                                            Corner(x1, y1, 1, 1)};
    const std::vector<int> indices = {0, 1, 2, 2, 3, 0};
    device.Clear(30, 30, 30, 255);
    for (auto _ : state) {
        picture->SetPixels(width, height, rgba);
        device.DrawTriangles(picture.get(), quad, indices);
        device.Present();
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_VideoPictureShown)
    ->Args({1440, 810, 0})
    ->Args({1440, 810, 1})
    ->Args({1920, 1080, 0})
    ->Args({1920, 1080, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
