// The software target's own filler for opaque plain-colour triangles and blended textured ones against
// SDL's triangle path, and its scaled copies of smooth pictures against SDL's: the same shapes drawn
// both ways must give the same pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/SpanFiller.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// Kept small because each case draws the screen several times. FirstDifference also turns byte
// positions into coordinates with this width, so the buffers it gets must be of this size.
constexpr int ScreenWidth = 160;
constexpr int ScreenHeight = 120;

// A set of plain-colour triangles drawn in one call. Three indices make a triangle, and later
// triangles cover earlier ones.
struct Shape {
    std::string what;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    PixelRect clip; // empty: the whole screen
    // States the expected outcome, not an instruction: the test checks that a shape marked so
    // leaves the background unchanged and that any other changes it.
    bool drawsNothing = false;
};

// Texture coordinates and alpha keep the vertex defaults; Mapped sets them on top of this.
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
    // One more column than quads, as neighbours share a column. At least one quad is needed,
    // because the spacing divides by their number.
    const int columns = quads + 1;
    for (int i = 0; i < columns; ++i) {
        const float x = left + (right - left) * static_cast<float>(i) / static_cast<float>(quads);
        // Multiplying by 7 modulo 5 shuffles the steps, so offsets run -11.1, 3.5, 18.1, -3.8,
        // 10.8 and repeat. The top edge therefore rises and falls with many slopes and at
        // fractions of pixels.
        const float wave = 7.3f * static_cast<float>((i * 7) % 5) - 11.1f;
        RenderVertex t = topColour;
        t.x = x;
        t.y = top + wave;
        shape.vertices.push_back(t);
    }
    // The bottoms go in after all the tops, so column i has its top at index i and its bottom at
    // columns + i. The index loop below depends on this layout.
    for (int i = 0; i < columns; ++i) {
        RenderVertex b = bottomColour;
        // Copied from the top vertex rather than computed again, so both ends of a column have the
        // very same x and its side is exactly upright.
        b.x = shape.vertices[static_cast<std::size_t>(i)].x;
        b.y = bottom + 3.7f * static_cast<float>(i % 3);
        shape.vertices.push_back(b);
    }
    for (int c = 0; c < quads; ++c) {
        // With 9 quads there are 10 columns, and the first quad becomes 0, 11, 10 and 0, 1, 11.
        // The two triangles share the edge from top 0 to bottom 11, where a gap or a doubled pixel
        // would show.
        shape.indices.insert(shape.indices.end(),
                             {c, columns + c + 1, columns + c, c, c + 1, columns + c + 1});
    }
    return shape;
}

std::vector<Shape> Shapes()
{
    // These carry colours; Strip overwrites their positions.
    const RenderVertex white = Corner(0, 0, 255, 255, 255);
    const RenderVertex shade = Corner(0, 0, 140, 150, 90);
    const RenderVertex green = Corner(0, 0, 108, 194, 74);
    std::vector<Shape> shapes;
    shapes.push_back(Strip("gradient strip", 10.4f, 150.6f, 9, 40.2f, 100.9f, white, shade));
    shapes.push_back(Strip("plain strip", 5.5f, 140.5f, 7, 30.5f, 90.25f, green, green));
    // The left, right, top and bottom all lie outside the 160x120 screen, so the filler has to cut
    // spans at each side and still step the gradient from the right place.
    shapes.push_back(Strip("strip past every edge", -60.7f, 230.3f, 11, -8.6f, 170.2f, white, shade));
    shapes.push_back(Strip("strip inside a clip rectangle", 0, 160, 8, 20, 110, white, shade));
    // Covers x 23 to 123 and y 17 to 77, well within the strip, so that spans begin and end at the
    // clip and not at triangle edges.
    shapes.back().clip = PixelRect{23, 17, 101, 61};
    // Degenerate strips: columns on one x, a top on the bottom, corners on one line.
    shapes.push_back(Strip("strip of zero width", 70, 70, 4, 20, 100, white, shade));
    shapes.back().drawsNothing = true;
    shapes.push_back(Strip("strip of zero height", 10, 150, 5, 60, 60, white, shade));
    // Strip's waves give it height even when top and bottom are equal, so each y is flattened here
    // to make the triangles truly empty.
    for (RenderVertex& v : shapes.back().vertices) {
        v.y = 60.4f;
    }
    shapes.back().drawsNothing = true;
    Shape line;
    line.what = "corners on one line and repeated corners";
    line.vertices = {Corner(10, 10, 255, 0, 0), Corner(50, 50, 0, 255, 0), Corner(90, 90, 0, 0, 255),
                     Corner(30.2f, 70.9f, 10, 20, 30)};
    // The first triangle runs along the diagonal through (10, 10), (50, 50) and (90, 90) and has
    // no area. The other two repeat a corner, twice and three times.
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
    // The first six indices are the rectangle. The last two triangles are the same three corners
    // in opposite winding, and neither winding may be dropped.
    mixed.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 5};
    shapes.push_back(mixed);
    return shapes;
}

std::string FirstDifference(const std::vector<std::uint8_t>& expected,
                            const std::vector<std::uint8_t>& actual, int channels, int* differing)
{
    *differing = 0;
    // The result is text for a failure message and stays empty when the buffers agree; the count
    // goes out through the pointer.
    std::string first;
    // Walks whole pixels and stops at the shorter buffer, so a difference in length goes
    // unreported here. Callers compare the sizes first.
    for (std::size_t i = 0; i + 3 < expected.size() && i + 3 < actual.size(); i += 4) {
        bool same = true;
        // Three channels compare colour and leave alpha out; four include it.
        for (int k = 0; k < channels; ++k) {
            same =
                same && expected[i + static_cast<std::size_t>(k)] == actual[i + static_cast<std::size_t>(k)];
        }
        if (!same) {
            // Just the first differing pixel is described, while the count goes on. The count is
            // in pixels, not bytes, however many channels differ.
            if (*differing == 0) {
                // Pixel number 325 is reported as (5, 2), since 325 = 2 * 160 + 5.
                const std::size_t pixel = i / 4;
                first = " first at (" + std::to_string(pixel % ScreenWidth) + ", " +
                        std::to_string(pixel / ScreenWidth) + "): " + std::to_string(expected[i]) + "," +
                        std::to_string(expected[i + 1]) + "," + std::to_string(expected[i + 2]) + "," +
                        std::to_string(expected[i + 3]) + " against " + std::to_string(actual[i]) + "," +
                        std::to_string(actual[i + 1]) + "," + std::to_string(actual[i + 2]) + "," +
                        std::to_string(actual[i + 3]);
            }
            ++*differing;
        }
    }
    return first;
}

// Draws one shape on a new screen, through SDL's triangle path when spanFill is false and with the
// engine's own filler allowed when it is true. The same call made both ways gives the pair to
// compare.
std::vector<std::uint8_t> Draw(const Shape& shape, bool spanFill)
{
    // A new window for each drawing, so that neither pixels nor device settings carry over from
    // one path to the other.
    std::unique_ptr<Window> window = Window::OpenHeadless(ScreenWidth, ScreenHeight);
    EXPECT_NE(window, nullptr);
    RenderDevice& device = window->device();
    device.SetSpanFill(spanFill);
    // Three different non-zero channels, so that a pixel wrongly written as black or with channels
    // swapped differs from the background.
    device.Clear(20, 40, 60, 255);
    device.SetClip(shape.clip);
    // No texture: the vertex colours alone decide the pixels.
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
        // Compares red, green and blue; the textured tests below compare alpha as well.
        const std::string first = FirstDifference(expected, actual, 3, &differing);
        EXPECT_EQ(differing, 0) << shape.what << first;
        // The shape drew something, unless it is degenerate.
        const bool drew = actual != Draw(Shape{shape.what, {}, {}, {}, true}, true);
        // Two paths that both draw nothing would agree perfectly, so the result is also held
        // against a screen with no triangles. A degenerate shape must match that screen and the
        // others must not.
        EXPECT_EQ(drew, !shape.drawsNothing) << shape.what;
    }
}

TEST(SpanFillerTest, WritesOnlyInsideTheClipAndTheSurface)
{
    // Zero stands for an untouched pixel, and opaque white makes any written one non-zero. The
    // storage is whole 32-bit words, with the surface looking at the same memory as bytes.
    std::vector<std::uint32_t> pixels(8 * 6, 0u);
    SpanSurface surface;
    surface.pixels = reinterpret_cast<std::uint8_t*>(pixels.data());
    surface.pitch = 8 * 4;
    surface.width = 8;
    surface.height = 6;
    // The clip asks for 100 columns on a surface 8 wide, so the filler has to keep to the overlap
    // of both: x 2 to 7 and y 1 to 3.
    surface.clip = PixelRect{2, 1, 100, 3};
    // The triangle covers the whole surface with room to spare: on row 5 it still reaches from
    // -22.5 to 22.5. The pixels left blank are therefore due to the clip alone.
    const RenderVertex a = Corner(-50, -50, 255, 255, 255);
    const RenderVertex b = Corner(50, -50, 255, 255, 255);
    const RenderVertex c = Corner(0, 50, 255, 255, 255);
    SpanFiller::FillTriangle(surface, a, b, c, 0, 0);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 8; ++x) {
            // No upper limit on x is needed, as the surface ends before the clip does.
            const bool inside = x >= 2 && y >= 1 && y < 4;
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 8 + x)] != 0, inside) << x << ", " << y;
        }
    }
    // Corners that are not finite draw nothing.
    std::fill(pixels.begin(), pixels.end(), 0u);
    RenderVertex wild = c;
    // One infinite coordinate is enough to refuse the triangle. A filler that turned it into an
    // integer row would have no meaningful value to work with, as that conversion is undefined in
    // C++.
    wild.y = std::numeric_limits<float>::infinity();
    SpanFiller::FillTriangle(surface, a, b, wild, 0, 0);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), 8 * 6);
}

// A picture of every kind of texel: clear, opaque and part-covered, in colours that change from texel to
// texel, so that a texel taken from the wrong place or blended with other rounding shows.
std::vector<std::uint8_t> SpeckledPixels(int width, int height)
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    // A fixed start makes the picture the same on each call and run, so both drawing paths get
    // identical texels and a failure can be repeated.
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        // Unsigned arithmetic wraps by rule, so the overflow here is well defined and part of the
        // generator.
        state = state * 1664525u + 1013904223u;
        rgba[i] = static_cast<std::uint8_t>(state >> 24);
        rgba[i + 1] = static_cast<std::uint8_t>(state >> 16);
        rgba[i + 2] = static_cast<std::uint8_t>(state >> 8);
        const int kind = static_cast<int>((state >> 4) % 4);
        // About a quarter of the texels are clear, a quarter opaque and the rest take any alpha.
        // Clear texels keep a random colour, so a blend that let it through would be seen.
        rgba[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(state >> 12);
    }
    return rgba;
}

std::shared_ptr<Texture> Speckled(int width, int height)
{
    return Texture::FromPixels("speckled", width, height, SpeckledPixels(width, height));
}

RenderVertex Mapped(float x, float y, float u, float v, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                    std::uint8_t a)
{
    // Corner leaves alpha and texture coordinates at their defaults, so they are filled in here.
    // Coordinates run from 0 to 1 over the picture, with v = 0 at its top row.
    RenderVertex out = Corner(x, y, r, g, b);
    out.u = u;
    out.v = v;
    out.a = a;
    return out;
}

// A quad of the whole picture turned by `turn` radians about (cx, cy), scaled to `side` pixels.
std::vector<RenderVertex> TurnedQuad(float cx, float cy, float side, float turn, RenderVertex tint)
{
    // Half the side is folded into the sine and cosine, so the corner signs below can be used
    // directly. With no turn and side 90 about (80, 60), the first corner is (35, 15). As y grows
    // downwards, a positive turn looks clockwise.
    const float c = std::cos(turn) * side / 2;
    const float s = std::sin(turn) * side / 2;
    // Each row is a corner's x and y sign, then its u and v, going round from the top left. The
    // index list 0, 1, 2, 0, 2, 3 relies on that order.
    const float corners[4][4] = {{-1, -1, 0, 0}, {1, -1, 1, 0}, {1, 1, 1, 1}, {-1, 1, 0, 1}};
    std::vector<RenderVertex> quad;
    for (const auto& k : corners) {
        quad.push_back(Mapped(cx + k[0] * c - k[1] * s, cy + k[0] * s + k[1] * c, k[2], k[3], tint.r, tint.g,
                              tint.b, tint.a));
    }
    return quad;
}

// The textured counterpart of Shape. The background's alpha matters here because blending onto a
// part-covered target also changes the alpha that is stored.
struct PictureShape {
    std::string what;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    PixelRect clip; // empty: the whole screen
    std::uint8_t backgroundAlpha = 255;
};

std::vector<PictureShape> PictureShapes()
{
    const RenderVertex plain = Corner(0, 0, 255, 255, 255);
    RenderVertex tinted = Corner(0, 0, 200, 120, 40);
    // Neither full nor zero, so the tint's alpha has to be combined with that of each texel.
    tinted.a = 170;
    const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
    std::vector<PictureShape> shapes;
    shapes.push_back({"turned and scaled up", TurnedQuad(80, 60, 90, 0.4f, plain), quad, {}, 255});
    shapes.push_back(
        {"turned the other way, tinted and faded", TurnedQuad(70, 55, 70, -1.1f, tinted), quad, {}, 255});
    // The background is cleared to alpha 120, which makes the blend work out a resulting alpha
    // instead of keeping 255.
    shapes.push_back(
        {"faded over a part-covered target", TurnedQuad(80, 60, 60, 2.5f, tinted), quad, {}, 120});
    // A side of 260 on a 160x120 screen puts the corners outside, so texture coordinates must be
    // right at the point where a span enters the screen and not just at the corner.
    shapes.push_back({"past every edge of the screen", TurnedQuad(80, 60, 260, 0.7f, plain), quad, {}, 255});
    shapes.push_back({"inside a clip rectangle", TurnedQuad(80, 60, 100, 0.3f, tinted), quad,
                      PixelRect{31, 22, 77, 49}, 255});
    // Corners of their own colours and alphas, mixed across the triangle.
    shapes.push_back(
        {"corners of different colours",
         {Mapped(12.3f, 8.8f, 0.1f, 0.05f, 255, 0, 0, 255), Mapped(150.2f, 30.1f, 0.9f, 0.2f, 0, 255, 0, 90),
          Mapped(40.6f, 115.4f, 0.3f, 0.95f, 30, 60, 255, 200)},
         {0, 1, 2},
         {},
         255});
    // u falls from 1 to 0 as x grows, so the steps through the picture go backwards.
    shapes.push_back({"mirrored, shrunk",
                      {Mapped(20, 10, 1, 0, 255, 255, 255, 255), Mapped(60, 14, 0, 0, 255, 255, 255, 255),
                       Mapped(25, 50, 1, 1, 255, 255, 255, 255)},
                      {0, 1, 2},
                      {},
                      255});
    // An axis-aligned quad (which SDL copies as a rectangle) between two turned ones in one call: the
    // order of the two ways of drawing must hold.
    PictureShape mixed{
        "a rectangle between turned quads", TurnedQuad(50, 50, 60, 0.5f, plain), quad, {}, 255};
    const RenderVertex rectangle[4] = {
        Mapped(40, 30, 0, 0, 255, 255, 255, 255), Mapped(120, 30, 1, 0, 255, 255, 255, 255),
        Mapped(120, 90, 1, 1, 255, 255, 255, 255), Mapped(40, 90, 0, 1, 255, 255, 255, 255)};
    for (const RenderVertex& v : rectangle) {
        mixed.vertices.push_back(v);
    }
    for (const RenderVertex& v : TurnedQuad(100, 70, 50, -0.8f, tinted)) {
        mixed.vertices.push_back(v);
    }
    // Three quads of four vertices each, in drawing order: 0 to 3 turned, 4 to 7 upright, 8 to 11
    // turned and tinted. They overlap, so doing the upright one out of turn would change the
    // blended pixels.
    mixed.indices = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};
    shapes.push_back(mixed);
    // Turned a quarter: SDL's rectangle test would take it for a copy, so one corner is nudged off it.
    shapes.push_back({"turned a quarter",
                      {Mapped(30, 20, 0, 1, 255, 255, 255, 255), Mapped(90, 20, 0, 0, 255, 255, 255, 255),
                       Mapped(90, 100, 1, 0, 255, 255, 255, 255), Mapped(30, 100, 1, 1, 255, 255, 255, 255)},
                      quad,
                      {},
                      255});
    // Corners thousands of pixels out, beyond the filler's exact range: SDL draws those triangles, in
    // order with the rest.
    PictureShape far{
        "a triangle reaching far off the screen", TurnedQuad(60, 60, 50, 0.2f, plain), quad, {}, 255};
    far.vertices.push_back(Mapped(-9000, 40, 0, 0, 255, 255, 255, 255));
    far.vertices.push_back(Mapped(140, 20, 1, 0.5f, 255, 255, 255, 255));
    far.vertices.push_back(Mapped(100, 110, 0.5f, 1, 255, 255, 255, 255));
    // After the far triangle, half of the first quad is drawn a second time. If the far triangle
    // were put off to the end of the call, it would cover that half instead of lying under it.
    far.indices.insert(far.indices.end(), {4, 5, 6, 0, 1, 2});
    shapes.push_back(far);
    return shapes;
}

// A background that changes from pixel to pixel, so that the blend's use of the target shows; under
// full alpha a gradient, else a plain colour of that alpha.
void DrawBackground(RenderDevice& device, std::uint8_t alpha)
{
    device.Clear(20, 40, 60, alpha);
    const std::vector<RenderVertex> ground = {Corner(0, 0, 250, 10, 10), Corner(ScreenWidth, 0, 10, 250, 10),
                                              Corner(ScreenWidth, ScreenHeight, 10, 10, 250),
                                              Corner(0, ScreenHeight, 240, 240, 240)};
    const std::vector<int> groundIndices = {0, 1, 2, 0, 2, 3};
    // For other alphas the plain clear stays. The gradient goes through the device like any shape,
    // and so by the path chosen before this call; that leans on the plain-colour test having shown
    // both paths equal.
    if (alpha == 255) {
        device.DrawTriangles(nullptr, ground, groundIndices);
    }
}

std::vector<std::uint8_t> DrawPicture(const PictureShape& shape, const Texture& picture, bool spanFill,
                                      int* scaledCopies = nullptr)
{
    std::unique_ptr<Window> window = Window::OpenHeadless(ScreenWidth, ScreenHeight);
    EXPECT_NE(window, nullptr);
    RenderDevice& device = window->device();
    // Set before the background is drawn, so the whole frame is made by one path.
    device.SetSpanFill(spanFill);
    DrawBackground(device, shape.backgroundAlpha);
    device.SetClip(shape.clip);
    device.DrawTriangles(&picture, shape.vertices, shape.indices);
    device.SetClip(PixelRect{});
    // The device is new for each call and the background has no texture, so the count belongs to
    // this picture alone. It must be read before the window goes out of scope.
    if (scaledCopies != nullptr) {
        *scaledCopies = device.scaledCopies;
    }
    return device.ReadPixels();
}

TEST(SpanFillerTest, BlendsTexturedTrianglesAsTheTrianglePath)
{
    // One picture with odd sides and one with sides that are powers of two, so a wrong row length
    // or a shortcut that holds for one kind of size shows on the other.
    const std::shared_ptr<Texture> pictures[] = {Speckled(37, 29), Speckled(64, 64)};
    for (const std::shared_ptr<Texture>& picture : pictures) {
        for (const PictureShape& shape : PictureShapes()) {
            SCOPED_TRACE(shape.what + " on a " + std::to_string(picture->width()) + "x" +
                         std::to_string(picture->height()) + " picture");
            const std::vector<std::uint8_t> expected = DrawPicture(shape, *picture, false);
            const std::vector<std::uint8_t> actual = DrawPicture(shape, *picture, true);
            ASSERT_EQ(expected.size(), actual.size());
            int differing = 0;
            // Alpha is compared too, since some of these cases blend onto a part-covered target.
            const std::string first = FirstDifference(expected, actual, 4, &differing);
            EXPECT_EQ(differing, 0) << first;
            // The picture drew something.
            EXPECT_NE(actual, DrawPicture(PictureShape{shape.what, {}, {}, shape.clip, shape.backgroundAlpha},
                                          *picture, true));
        }
    }
}

// An unturned quad from (x0, y0) to (x1, y1) showing the picture's part from (u0, v0) to (u1, v1).
std::vector<RenderVertex> Upright(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                                  float v1, RenderVertex tint)
{
    // Corners go round from the top left. Passing u0 greater than u1 gives the picture mirrored,
    // which one case further down uses.
    return {Mapped(x0, y0, u0, v0, tint.r, tint.g, tint.b, tint.a),
            Mapped(x1, y0, u1, v0, tint.r, tint.g, tint.b, tint.a),
            Mapped(x1, y1, u1, v1, tint.r, tint.g, tint.b, tint.a),
            Mapped(x0, y1, u0, v1, tint.r, tint.g, tint.b, tint.a)};
}

// One scaled copy, given in whole texels and whole pixels. It is turned into a quad for the
// renderer and passed as rectangles to StretchLinear.
struct StretchCase {
    std::string what;
    int pictureWidth = 0;
    int pictureHeight = 0;
    PixelRect source; // empty: the whole picture
    PixelRect target;
    SpanTint tint;
    std::uint8_t backgroundAlpha = 255;
    // Set: the picture is this one colour (RGBA bytes, red lowest) instead of speckled.
    std::optional<std::uint32_t> oneColour;
};

TEST(SpanFillerTest, StretchGivesThePixelsOfTheRenderersScaledCopy)
{
    // The three tints separate the steps of the blend: colour and alpha together, alpha alone, and
    // colour alone at full alpha.
    const SpanTint tinted{200, 120, 40, 170};
    const SpanTint faded{255, 255, 255, 128};
    const SpanTint coloured{90, 200, 255, 255};
    // Rectangles are x, y, width and height, so {10, 8, 137, 107} ends before column 147 and row
    // 115. The cases stretch and shrink each axis, also one axis at a time, down to pictures a
    // single texel wide or high, where there is no neighbour to mix with.
    const StretchCase cases[] = {
        {"scaled up, whole", 37, 29, {}, {10, 8, 137, 107}, {}, 255, {}},
        {"scaled up from a tiny picture", 2, 3, {}, {7, 5, 90, 101}, {}, 255, {}},
        {"scaled down", 200, 150, {}, {30, 20, 23, 17}, {}, 255, {}},
        {"scaled down hard", 200, 150, {}, {3, 4, 7, 5}, {}, 255, {}},
        {"wider only", 37, 29, {}, {5, 5, 115, 29}, {}, 255, {}},
        {"taller only", 37, 29, {}, {50, 3, 37, 110}, {}, 255, {}},
        {"one texel wide", 1, 7, {}, {20, 10, 31, 44}, {}, 255, {}},
        {"one texel high", 9, 1, {}, {20, 10, 61, 13}, {}, 255, {}},
        {"a part of the picture", 64, 64, {9, 4, 18, 21}, {12, 9, 89, 80}, {}, 255, {}},
        {"the whole screen", 64, 64, {}, {0, 0, ScreenWidth, ScreenHeight}, {}, 255, {}},
        {"tinted and faded", 37, 29, {}, {20, 15, 120, 85}, tinted, 255, {}},
        {"faded", 64, 64, {3, 5, 40, 33}, {8, 6, 71, 100}, faded, 255, {}},
        {"coloured", 200, 150, {}, {14, 2, 131, 97}, coloured, 255, {}},
        {"over a part-covered target", 37, 29, {}, {20, 15, 120, 85}, {}, 120, {}},
        {"tinted over a part-covered target", 37, 29, {}, {20, 15, 120, 85}, tinted, 60, {}},
        // A one-colour picture (a translucent cover stretched over the screen) is blended as one texel.
        {"one translucent colour over the whole screen",
         64,
         64,
         {},
         {0, 0, ScreenWidth, ScreenHeight},
         {},
         255,
         0x99000000u},
        {"one translucent colour over a part-covered target",
         64,
         64,
         {},
         {5, 4, 140, 100},
         {},
         120,
         0x6640a0e0u},
        {"one opaque colour", 8, 8, {}, {3, 2, 120, 90}, {}, 255, 0xff3080c0u},
        {"one colour from a part of the picture",
         64,
         64,
         {9, 4, 18, 21},
         {12, 9, 89, 80},
         {},
         255,
         0x99204060u},
        {"one colour tinted and faded",
         64,
         64,
         {},
         {0, 0, ScreenWidth, ScreenHeight},
         tinted,
         255,
         0xc0f0a050u},
        {"one opaque colour tinted", 16, 16, {}, {10, 10, 130, 95}, coloured, 255, 0xff8040f0u},
        {"one colour tinted over a part-covered target",
         64,
         64,
         {},
         {4, 6, 150, 110},
         tinted,
         60,
         0xc0f0a050u},
    };
    for (const StretchCase& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<std::uint8_t> rgba = SpeckledPixels(k.pictureWidth, k.pictureHeight);
        if (k.oneColour) {
            for (std::size_t i = 0; i < rgba.size(); ++i) {
                // The lowest byte goes first: 0x99000000 becomes 0, 0, 0, 153, a translucent
                // black.
                rgba[i] = static_cast<std::uint8_t>(*k.oneColour >> (8 * (i % 4)));
            }
        }
        // The texture is given a copy, because the same bytes are read again as the source of the
        // direct call below.
        const std::shared_ptr<Texture> texture =
            Texture::FromPixels("speckled", k.pictureWidth, k.pictureHeight, std::vector<std::uint8_t>(rgba));
        const PixelRect from =
            k.source.width > 0 ? k.source : PixelRect{0, 0, k.pictureWidth, k.pictureHeight};
        const PixelRect to = k.target;
        // Texture coordinates half a texel past the named edges (the picture's own edge exactly), so that
        // the renderer cuts them to those texels whatever the rounding of the division.
        const auto u = [&k](float texel) {
            // For a source from texel 9 with width 18 in a 64-wide picture, u runs from 9.5 / 64
            // to 27.5 / 64. For the whole picture the far edge would be half a texel too far, and
            // the minimum brings it back to exactly 1.
            return std::min(texel, static_cast<float>(k.pictureWidth)) / static_cast<float>(k.pictureWidth);
        };
        const auto v = [&k](float texel) {
            return std::min(texel, static_cast<float>(k.pictureHeight)) / static_cast<float>(k.pictureHeight);
        };
        RenderVertex tint = Corner(0, 0, k.tint.r, k.tint.g, k.tint.b);
        tint.a = k.tint.a;
        const PictureShape shape{
            k.what,
            Upright(static_cast<float>(to.x), static_cast<float>(to.y), static_cast<float>(to.x + to.width),
                    static_cast<float>(to.y + to.height), u(static_cast<float>(from.x) + 0.5f),
                    v(static_cast<float>(from.y) + 0.5f), u(static_cast<float>(from.x + from.width) + 0.5f),
                    v(static_cast<float>(from.y + from.height) + 0.5f), tint),
            {0, 1, 2, 0, 2, 3},
            {},
            k.backgroundAlpha};
        const std::vector<std::uint8_t> expected = DrawPicture(shape, *texture, false);

        // The second drawing bypasses the device: a window supplies the same background, its
        // pixels are read back, and StretchLinear writes over those bytes in memory. The result
        // then tests the function by itself.
        std::unique_ptr<Window> window = Window::OpenHeadless(ScreenWidth, ScreenHeight);
        ASSERT_NE(window, nullptr);
        // The background has to come from the same path as in the expected picture, so that any
        // difference is due to the stretch.
        window->device().SetSpanFill(false);
        DrawBackground(window->device(), k.backgroundAlpha);
        std::vector<std::uint8_t> actual = window->device().ReadPixels();
        const std::vector<std::uint8_t> background = actual;
        SpanSurface surface;
        // The surface points into this vector, which must therefore keep its size until the
        // comparison is done.
        surface.pixels = actual.data();
        surface.pitch = ScreenWidth * 4;
        surface.width = ScreenWidth;
        surface.height = ScreenHeight;
        surface.clip = PixelRect{0, 0, ScreenWidth, ScreenHeight};
        const SpanPicture picture{rgba.data(), k.pictureWidth * 4, k.pictureWidth, k.pictureHeight};
        // A refusal would leave just the background, so the case stops here instead of reporting a
        // screen of differing pixels.
        ASSERT_TRUE(SpanFiller::StretchLinear(surface, picture, from, to, k.tint));
        int differing = 0;
        const std::string first = FirstDifference(expected, actual, 4, &differing);
        EXPECT_EQ(differing, 0) << first;
        // Equal pictures prove little if neither shows the copy, so a visible change is required
        // as well.
        EXPECT_NE(actual, background);
    }
}

TEST(SpanFillerTest, StretchLeavesToTheRendererWhatItCopiesAnotherWay)
{
    // Four different non-zero bytes, so that a stray write is unlikely to leave a pixel looking
    // untouched.
    std::vector<std::uint32_t> pixels(40 * 30, 0x80402010u);
    const std::vector<std::uint32_t> untouched = pixels;
    SpanSurface surface;
    surface.pixels = reinterpret_cast<std::uint8_t*>(pixels.data());
    surface.pitch = 40 * 4;
    surface.width = 40;
    surface.height = 30;
    // Covers x 2 to 31 and y 3 to 22 of the 40x30 surface. The cases below are placed against
    // these edges.
    surface.clip = PixelRect{2, 3, 30, 20};
    const std::vector<std::uint8_t> rgba = SpeckledPixels(8, 6);
    const SpanPicture picture{rgba.data(), 8 * 4, 8, 6};
    const PixelRect whole{0, 0, 8, 6};
    // The altered surfaces are copies of the description and still point at the same pixels, so
    // the one check against the untouched copy serves them too.
    SpanSurface otherOrder = surface;
    otherOrder.rShift = 16;
    otherOrder.bShift = 0;
    SpanSurface noAlpha = surface;
    noAlpha.aMask = 0;
    struct Case {
        std::string what;
        const SpanSurface* target;
        PixelRect source;
        PixelRect to;
    };
    // Each case breaks one condition. The first target starts at x = 1, left of the clip, and the
    // second ends at row 24, past the clip's 23, though both lie wholly on the surface. The third
    // source reaches 2 + 7 = 9 on a picture 8 wide. A target of the source's own size needs no
    // scaling.
    const Case refused[] = {
        {"a target over the clip's left edge", &surface, whole, {1, 5, 20, 10}},
        {"a target past the clip's bottom", &surface, whole, {4, 5, 20, 19}},
        {"a source past the picture", &surface, {2, 1, 7, 5}, {4, 5, 20, 10}},
        {"a source before the picture", &surface, {-1, 0, 4, 4}, {4, 5, 20, 10}},
        {"an empty source", &surface, {0, 0, 0, 6}, {4, 5, 20, 10}},
        {"an empty target", &surface, whole, {4, 5, 0, 10}},
        {"the source's own size", &surface, whole, {4, 5, 8, 6}},
        {"a target too wide for the fixed point", &surface, whole, {4, 5, 20000, 10}},
        {"a surface with red and blue swapped", &otherOrder, whole, {4, 5, 20, 10}},
        {"a surface without alpha", &noAlpha, whole, {4, 5, 20, 10}},
    };
    for (const Case& k : refused) {
        // False has to mean that nothing was written, since the caller then draws the copy by
        // another way, and a half-done one would be blended twice.
        EXPECT_FALSE(SpanFiller::StretchLinear(*k.target, picture, k.source, k.to, SpanTint{})) << k.what;
        EXPECT_EQ(pixels, untouched) << k.what;
    }
    // The same surface and picture are accepted when the target fills the clip exactly, so the
    // refusals above come from the values of each case.
    EXPECT_TRUE(SpanFiller::StretchLinear(surface, picture, whole, PixelRect{2, 3, 30, 20}, SpanTint{}));
    EXPECT_NE(pixels, untouched);

    // A target reaching past the surface draws its part inside the clip and nothing outside it, and one
    // whose part on the surface misses the clip draws nothing.
    const std::uint8_t opaque[] = {200, 100, 50, 255};
    const SpanPicture solid{opaque, 4, 1, 1};
    const PixelRect dot{0, 0, 1, 1};
    for (const PixelRect to :
         {PixelRect{25, 5, 20, 10}, PixelRect{-9, -4, 20, 10}, PixelRect{33, 2, 20, 10}}) {
        // Refilled for each target, so that pixels from the one before do not count.
        std::fill(pixels.begin(), pixels.end(), 0x80402010u);
        EXPECT_TRUE(SpanFiller::StretchLinear(surface, solid, dot, to, SpanTint{}));
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                // The limits 32 and 23 are the clip's right and bottom edges. The first target
                // gives x 25 to 31 and y 5 to 14, the second x 2 to 10 and y 3 to 5. The third
                // starts at 33, past the edge, and gives none, yet the call still reports success.
                const bool drawn = x >= std::max(to.x, 2) && x < std::min(to.x + to.width, 32) &&
                                   y >= std::max(to.y, 3) && y < std::min(to.y + to.height, 23);
                // Red sits in the lowest byte, so 200, 100, 50, 255 reads as 0xff3264c8. The
                // opaque texel replaces the background entirely.
                EXPECT_EQ(pixels[static_cast<std::size_t>(y) * 40 + x], drawn ? 0xff3264c8u : 0x80402010u)
                    << "at " << x << "," << y << " for a target at " << to.x << "," << to.y;
            }
        }
    }
}

TEST(SpanFillerTest, ScaledSmoothPicturesDrawAsTheSoftwareRenderer)
{
    RenderVertex white = Corner(0, 0, 255, 255, 255);
    RenderVertex faded = white;
    faded.a = 128;
    RenderVertex tinted = Corner(0, 0, 200, 120, 40);
    tinted.a = 170;
    const std::vector<int> quad = {0, 1, 2, 0, 2, 3};
    struct Case {
        PictureShape shape;
        // Whether the device should take its own scaled copy for this case. The pixels must match
        // SDL's either way, so the counter is what tells the two routes apart.
        bool scaledHere;
    };
    // The clip decides the route. One that holds the whole quad allows the scaled copy, and one
    // that cuts a quad lying wholly on the screen does not; a quad reaching past the screen is
    // taken even when the clip cuts it. The mirrored quad also goes another way.
    const Case cases[] = {
        {{"scaled up", Upright(10, 8, 150, 110, 0, 0, 1, 1, white), quad, {}, 255}, true},
        {{"scaled down, at fractions of pixels",
          Upright(30.6f, 20.2f, 52.9f, 37.7f, 0, 0, 1, 1, white),
          quad,
          {},
          255},
         true},
        {{"a part of the picture, at fractions of pixels",
          Upright(12.7f, 9.3f, 101.2f, 88.9f, 0.25f, 0.125f, 0.75f, 0.875f, white),
          quad,
          {},
          255},
         true},
        {{"tinted and faded", Upright(20, 15, 140, 100, 0, 0, 1, 1, tinted), quad, {}, 255}, true},
        {{"faded over a part-covered target", Upright(20, 15, 140, 100, 0, 0, 1, 1, faded), quad, {}, 120},
         true},
        {{"inside a clip rectangle", Upright(40, 30, 100, 80, 0, 0, 1, 1, white), quad,
          PixelRect{31, 22, 90, 70}, 255},
         true},
        {{"cut by a clip rectangle", Upright(10, 10, 150, 110, 0, 0, 1, 1, white), quad,
          PixelRect{31, 22, 77, 49}, 255},
         false},
        {{"past the screen's edges", Upright(-30, -20, 190, 140, 0, 0, 1, 1, white), quad, {}, 255}, true},
        {{"past the left and top edges, at fractions of pixels",
          Upright(-20.6f, -7.3f, 90.2f, 80.7f, 0, 0, 1, 1, white),
          quad,
          {},
          255},
         true},
        {{"a part of the picture past the right and bottom edges, tinted",
          Upright(70.4f, 50.8f, 215.5f, 171.1f, 0.25f, 0.125f, 0.75f, 0.875f, tinted),
          quad,
          {},
          255},
         true},
        {{"shrunk past the bottom edge, faded over a part-covered target",
          Upright(30, 100, 52, 131, 0, 0, 1, 1, faded),
          quad,
          {},
          120},
         true},
        {{"past the screen's edges and cut by a clip rectangle",
          Upright(-30, -20, 190, 140, 0, 0, 1, 1, tinted), quad, PixelRect{31, 22, 77, 49}, 255},
         true},
        {{"mirrored", Upright(10, 8, 150, 110, 1, 0, 0, 1, white), quad, {}, 255}, false},
    };
    // The sizes change what a case means: 140 by 102 pixels enlarges the first two pictures but
    // shrinks the 200x150 one, so the same quads test both directions.
    const std::shared_ptr<Texture> pictures[] = {Speckled(37, 29), Speckled(2, 3), Speckled(200, 150)};
    for (const std::shared_ptr<Texture>& picture : pictures) {
        for (const Case& k : cases) {
            SCOPED_TRACE(k.shape.what + " on a " + std::to_string(picture->width()) + "x" +
                         std::to_string(picture->height()) + " picture");
            const std::vector<std::uint8_t> expected = DrawPicture(k.shape, *picture, false);
            int scaled = 0;
            const std::vector<std::uint8_t> actual = DrawPicture(k.shape, *picture, true, &scaled);
            ASSERT_EQ(expected.size(), actual.size());
            int differing = 0;
            const std::string first = FirstDifference(expected, actual, 4, &differing);
            EXPECT_EQ(differing, 0) << first;
            // One call draws one quad, so the count is 1 or 0. A higher count would mean its two
            // triangles had been copied separately.
            EXPECT_EQ(scaled, k.scaledHere ? 1 : 0);
            if (k.scaledHere) {
                EXPECT_NE(
                    actual,
                    DrawPicture(PictureShape{k.shape.what, {}, {}, k.shape.clip, k.shape.backgroundAlpha},
                                *picture, true));
            }
        }
    }
}

TEST(SpanFillerTest, LeavesTrianglesBeyondItsExactRangeToTheCaller)
{
    // As before, zero marks an untouched pixel, so a refused triangle must leave 48 of them.
    std::vector<std::uint32_t> pixels(8 * 6, 0u);
    SpanSurface surface;
    surface.pixels = reinterpret_cast<std::uint8_t*>(pixels.data());
    surface.pitch = 8 * 4;
    surface.width = 8;
    surface.height = 6;
    surface.clip = PixelRect{0, 0, 8, 6};
    const std::vector<std::uint8_t> texel = {255, 255, 255, 255};
    SpanPicture picture{texel.data(), 4, 1, 1};
    // Together with b and c this covers the upper left half of the surface, on screen and with
    // coordinates from 0 to 1, so it is a triangle the filler accepts.
    const RenderVertex a = Mapped(0, 0, 0, 0, 255, 255, 255, 255);
    const RenderVertex b = Mapped(8, 0, 1, 0, 255, 255, 255, 255);
    const RenderVertex c = Mapped(0, 6, 0, 1, 255, 255, 255, 255);
    struct Case {
        std::string what;
        RenderVertex corner;
    };
    // Each refused corner is c with a single value changed, so the refusal can be laid to that
    // value.
    RenderVertex far = c;
    far.x = 5000;
    RenderVertex outside = c;
    outside.v = 1.5f;
    RenderVertex wild = c;
    // Comparisons with NaN are false, so a range check written as "too small or too large" would
    // let it through; it has to fail a test for being inside.
    wild.y = std::numeric_limits<float>::quiet_NaN();
    const Case refused[] = {
        {"a corner 5000 pixels out", far}, {"v past the picture", outside}, {"a corner not a number", wild}};
    for (const Case& k : refused) {
        // The return value tells the caller to draw the triangle itself, which is why the surface
        // must still be blank at that point.
        EXPECT_FALSE(SpanFiller::BlitTriangle(surface, picture, a, b, k.corner, 0, 0)) << k.what;
        EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0u), 8 * 6) << k.what;
    }
    // The unchanged corner goes through the same call and is drawn, which shows that the surface
    // and picture were not the reason for the refusals.
    EXPECT_TRUE(SpanFiller::BlitTriangle(surface, picture, a, b, c, 0, 0));
    EXPECT_GT(std::count(pixels.begin(), pixels.end(), 0xffffffffu), 0);
}

} // namespace
