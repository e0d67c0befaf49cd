// The software target's own filler for opaque plain-colour triangles against SDL's triangle path: the
// same shapes drawn both ways must give the same pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SpanFiller.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

constexpr int ScreenWidth = 160;
constexpr int ScreenHeight = 120;

struct Shape {
    std::string what;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    PixelRect clip; // empty: the whole screen
    bool drawsNothing = false;
};

RenderVertex Corner(float x, float y, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    RenderVertex v;
    v.x = x;
    v.y = y;
    v.r = r;
    v.g = g;
    v.b = b;
    return v;
}

// A strip of quads along a wavy top and bottom, each quad two triangles (top i, bottom i+1, bottom i)
// and (top i, top i+1, bottom i+1), as the hill's ground is built; top and bottom colours given.
Shape Strip(std::string what, float left, float right, int quads, float top, float bottom,
            RenderVertex topColour, RenderVertex bottomColour)
{
    Shape shape;
    shape.what = std::move(what);
    const int columns = quads + 1;
    for (int i = 0; i < columns; ++i) {
        const float x = left + (right - left) * static_cast<float>(i) / static_cast<float>(quads);
        const float wave = 7.3f * static_cast<float>((i * 7) % 5) - 11.1f;
        RenderVertex t = topColour;
        t.x = x;
        t.y = top + wave;
        shape.vertices.push_back(t);
    }
    for (int i = 0; i < columns; ++i) {
        RenderVertex b = bottomColour;
        b.x = shape.vertices[static_cast<std::size_t>(i)].x;
        b.y = bottom + 3.7f * static_cast<float>(i % 3);
        shape.vertices.push_back(b);
    }
    for (int c = 0; c < quads; ++c) {
        shape.indices.insert(shape.indices.end(),
                             {c, columns + c + 1, columns + c, c, c + 1, columns + c + 1});
    }
    return shape;
}

std::vector<Shape> Shapes()
{
    const RenderVertex white = Corner(0, 0, 255, 255, 255);
    const RenderVertex shade = Corner(0, 0, 140, 150, 90);
    const RenderVertex green = Corner(0, 0, 108, 194, 74);
    std::vector<Shape> shapes;
    shapes.push_back(Strip("gradient strip", 10.4f, 150.6f, 9, 40.2f, 100.9f, white, shade));
    shapes.push_back(Strip("plain strip", 5.5f, 140.5f, 7, 30.5f, 90.25f, green, green));
    shapes.push_back(Strip("strip past every edge", -60.7f, 230.3f, 11, -8.6f, 170.2f, white, shade));
    shapes.push_back(Strip("strip inside a clip rectangle", 0, 160, 8, 20, 110, white, shade));
    shapes.back().clip = PixelRect{23, 17, 101, 61};
    // Degenerate strips: columns on one x, a top on the bottom, corners on one line.
    shapes.push_back(Strip("strip of zero width", 70, 70, 4, 20, 100, white, shade));
    shapes.back().drawsNothing = true;
    shapes.push_back(Strip("strip of zero height", 10, 150, 5, 60, 60, white, shade));
    for (RenderVertex& v : shapes.back().vertices) {
        v.y = 60.4f;
    }
    shapes.back().drawsNothing = true;
    Shape line;
    line.what = "corners on one line and repeated corners";
    line.vertices = {Corner(10, 10, 255, 0, 0), Corner(50, 50, 0, 255, 0), Corner(90, 90, 0, 0, 255),
                     Corner(30.2f, 70.9f, 10, 20, 30)};
    line.indices = {0, 1, 2, 0, 0, 3, 3, 3, 3};
    line.drawsNothing = true;
    shapes.push_back(line);
    // Both windings, and a one-colour rectangle (which SDL fills as a rectangle) under a triangle drawn
    // after it in the same call: order and rounding must hold across the two ways of filling.
    Shape mixed;
    mixed.what = "rectangle under a later triangle, both windings";
    mixed.vertices = {Corner(20.5f, 20.5f, 200, 30, 30),  Corner(100.7f, 20.5f, 200, 30, 30),
                      Corner(100.7f, 80.2f, 200, 30, 30), Corner(20.5f, 80.2f, 200, 30, 30),
                      Corner(60, 5, 10, 250, 10),         Corner(140, 110, 10, 10, 250),
                      Corner(15, 100, 250, 250, 10)};
    mixed.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 5};
    shapes.push_back(mixed);
    return shapes;
}

std::vector<std::uint8_t> Draw(const Shape& shape, bool spanFill)
{
    std::unique_ptr<Window> window = Window::OpenHeadless(ScreenWidth, ScreenHeight);
    EXPECT_NE(window, nullptr);
    RenderDevice& device = window->device();
    device.SetSpanFill(spanFill);
    device.Clear(20, 40, 60, 255);
    device.SetClip(shape.clip);
    device.DrawTriangles(nullptr, shape.vertices, shape.indices);
    device.SetClip(PixelRect{});
    return device.ReadPixels();
}

TEST(SpanFillerTest, FillsTheSamePixelsAsTheTrianglePath)
{
    for (const Shape& shape : Shapes()) {
        const std::vector<std::uint8_t> expected = Draw(shape, false);
        const std::vector<std::uint8_t> actual = Draw(shape, true);
        ASSERT_EQ(expected.size(), actual.size()) << shape.what;
        int differing = 0;
        std::string first;
        for (std::size_t i = 0; i < expected.size(); i += 4) {
            if (expected[i] != actual[i] || expected[i + 1] != actual[i + 1] ||
                expected[i + 2] != actual[i + 2]) {
                if (differing == 0) {
                    const std::size_t pixel = i / 4;
                    first = " first at (" + std::to_string(pixel % ScreenWidth) + ", " +
                            std::to_string(pixel / ScreenWidth) + ")";
                }
                ++differing;
            }
        }
        EXPECT_EQ(differing, 0) << shape.what << first;
        // The shape drew something, unless it is degenerate.
        const bool drew = actual != Draw(Shape{shape.what, {}, {}, {}, true}, true);
        EXPECT_EQ(drew, !shape.drawsNothing) << shape.what;
    }
}

TEST(SpanFillerTest, WritesOnlyInsideTheClipAndTheSurface)
{
    std::vector<std::uint32_t> pixels(8 * 6, 0u);
    SpanSurface surface;
    surface.pixels = reinterpret_cast<std::uint8_t*>(pixels.data());
    surface.pitch = 8 * 4;
    surface.width = 8;
    surface.height = 6;
    surface.clip = PixelRect{2, 1, 100, 3};
    const RenderVertex a = Corner(-50, -50, 255, 255, 255);
    const RenderVertex b = Corner(50, -50, 255, 255, 255);
    const RenderVertex c = Corner(0, 50, 255, 255, 255);
    SpanFiller::FillTriangle(surface, a, b, c, 0, 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && y >= 1 && y < 4;
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 8 + x)] != 0, inside) << x << ", " << y;
        }
    }
    // Corners that are not finite draw nothing.
    std::fill(pixels.begin(), pixels.end(), 0u);
    RenderVertex wild = c;
    wild.y = std::numeric_limits<float>::infinity();
    SpanFiller::FillTriangle(surface, a, b, wild, 0, 0);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), 8 * 6);
}

} // namespace
