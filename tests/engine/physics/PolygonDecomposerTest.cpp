/*
 * Checks that outlines are split into convex, counter-clockwise pieces that together fill the
 * even-odd region and do not overlap. The parameterised test judges a result in two independent
 * ways: the summed piece areas against a known area, and a grid of sample points against a
 * point-in-path test written here. The larger outlines come from small shape builders, which also
 * supply the expected areas. The remaining tests cover input that must give no pieces, a convex
 * outline that needs no cut, a smaller vertex cap and jagged pseudo-random outlines from a fixed
 * seed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../CaseNames.h"
#include "engine/physics/PolygonDecomposer.h"

using engine::PolygonDecomposer;
using engine::Vec2;

namespace {

using engine_test::PrintTo;

using Path = std::vector<Vec2>;

bool InsidePath(Vec2 p, const Path& path)
{
    bool inside = false;
    for (size_t i = 0, j = path.size() - 1; i < path.size(); j = i++) {
        const Vec2 a = path[i];
        const Vec2 b = path[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Counts how many paths contain p, whatever their winding. In the island case, (0, 0) lies in
// three squares and is solid, while (1.5, 0) lies in two and is part of the hole.
bool InsideEvenOdd(Vec2 p, const std::vector<Path>& paths)
{
    int count = 0;
    for (const Path& path : paths) {
        count += InsidePath(p, path) ? 1 : 0;
    }
    return count % 2 == 1;
}

// Distance from p to the nearest outline edge, to skip samples that sit on a boundary.
float EdgeDistance(Vec2 p, const std::vector<Path>& paths)
{
    float best = 1e9f;
    for (const Path& path : paths) {
        for (size_t i = 0; i < path.size(); ++i) {
            const Vec2 a = path[i];
            const Vec2 b = path[(i + 1) % path.size()];
            const Vec2 ab = b - a;
            // Projects p onto the edge and clamps to its ends. The floor under the divisor matters
            // for outlines that repeat a point: a zero-length edge then gives t = 0 and the
            // distance to that point, not 0 / 0.
            const float t =
                std::fmax(0.0f, std::fmin(1.0f, Vec2::Dot(p - a, ab) / std::fmax(ab.SqrLength(), 1e-12f)));
            best = std::fmin(best, Vec2::Distance(p, a + ab * t));
        }
    }
    return best;
}

// Alternates outer and inner corners at equal angles, counter-clockwise. Star(6, 2.5, 1) has 12
// corners 30 degrees apart, and its six inner ones are reflex, so it cannot stay one piece.
Path Star(int spikes, float outer, float inner)
{
    Path p;
    for (int i = 0; i < spikes * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = 3.14159265f * static_cast<float>(i) / static_cast<float>(spikes);
        p.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return p;
}

// Builds a regular polygon of n corners, so its area is a little below that of a true circle.
// Expected areas are therefore taken from the same polygon and not from pi. Negating the angle
// reverses the winding.
Path Circle(int n, float r, bool clockwise)
{
    Path p;
    for (int i = 0; i < n; ++i) {
        const float a =
            2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(n) * (clockwise ? -1.0f : 1.0f);
        p.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return p;
}

// A filled hill chunk squeezed into the sampled square: a bumpy surface of `count` points over a
// flat bottom.
Path Ground(int count)
{
    Path p;
    for (int i = 0; i < count; ++i) {
        const float x = -2.9f + 5.8f * static_cast<float>(i) / static_cast<float>(count - 1);
        p.emplace_back(x, 0.5f + 0.8f * std::sin(x * 2.1f) + 0.3f * std::sin(x * 7.3f + 1.0f) - 0.2f * x +
                              0.1f * std::sin(x * 23.0f));
    }
    // The surface runs left to right and these corners close it along the bottom, which makes the
    // outline clockwise. Its signed area is negative, so the case that uses it takes the absolute
    // value.
    p.emplace_back(2.9f, -2.9f);
    p.emplace_back(-2.9f, -2.9f);
    return p;
}

// One outline set with the area of its solid region, holes already subtracted. The area is
// positive whichever way the paths are wound.
struct DecomposeCase {
    std::string name;
    std::vector<Path> paths;
    float expectedArea;
};

class DecomposeShapes : public ::testing::TestWithParam<DecomposeCase> {};

TEST_P(DecomposeShapes, PiecesAreValidAndCoverExactlyTheSolidRegion)
{
    const DecomposeCase& c = GetParam();
    const auto pieces = PolygonDecomposer::Decompose(c.paths, 8);
    ASSERT_FALSE(pieces.empty());
    float area = 0.0f;
    for (const auto& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(PolygonDecomposer::IsConvexCounterClockwise(piece));
        const float a = PolygonDecomposer::SignedArea(piece);
        EXPECT_GE(a, PolygonDecomposer::MinPieceArea);
        area += a;
        // The modulo also checks the closing edge from the last corner back to the first.
        for (size_t i = 0; i < piece.size(); ++i) {
            EXPECT_GT(Vec2::Distance(piece[i], piece[(i + 1) % piece.size()]),
                      PolygonDecomposer::WeldDistance);
        }
    }
    // The tolerance is a thousandth of the area, but not less than 0.001: for the area of 21 it is
    // 0.021.
    EXPECT_NEAR(area, c.expectedArea, 1e-3f * std::fmax(1.0f, c.expectedArea));

    // Sampled points: inside some piece exactly when inside the even-odd region.
    for (float x = -3.0f; x <= 3.0f; x += 0.137f) {
        // The grid reaches from -3 to 3 on both axes, beyond every outline in the cases, so points
        // outside the shape are tested as well as those in solid parts and holes.
        for (float y = -3.0f; y <= 3.0f; y += 0.151f) {
            const Vec2 p(x, y);
            // Within 0.001 of an outline edge, rounding alone could put the point on either side.
            if (EdgeDistance(p, c.paths) < 1e-3f) {
                continue;
            }
            int hits = 0;
            for (const auto& piece : pieces) {
                hits += InsidePath(p, piece) ? 1 : 0;
            }
            EXPECT_EQ(hits > 0, InsideEvenOdd(p, c.paths)) << c.name << " at " << x << ", " << y;
            // EdgeDistance knows only the outlines, so samples near the cuts between pieces are
            // still tested here. Two hits would mean that two pieces claim the same spot.
            EXPECT_LE(hits, 1) << "pieces overlap in " << c.name;
        }
    }
}

// Both circles are wound counter-clockwise here to make both signed areas positive before
// subtracting. The same value serves the case with clockwise paths, because winding does not
// change an even-odd region.
const float kRingArea = [] {
    return PolygonDecomposer::SignedArea(Circle(24, 2.0f, false)) -
           PolygonDecomposer::SignedArea(Circle(16, 1.0f, false));
}();

// The areas written as numbers can be worked out by hand. The comb is a 4 by 3 block less two
// notches of 1 by 2: 12 - 4 = 8. The square with two holes is 25 - 2 - 2 = 21. The island case is
// 25 - 16 + 4 = 13, as the innermost square is solid again.
INSTANTIATE_TEST_SUITE_P(
    Outlines, DecomposeShapes,
    ::testing::Values(
        DecomposeCase{"square", {{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}}, 4.0f},
        DecomposeCase{"clockwise square", {{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}}, 4.0f},
        DecomposeCase{"L shape", {{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}}, 3.0f},
        DecomposeCase{"star", {Star(6, 2.5f, 1.0f)}, PolygonDecomposer::SignedArea(Star(6, 2.5f, 1.0f))},
        DecomposeCase{"many-sided circle",
                      {Circle(40, 2.0f, false)},
                      PolygonDecomposer::SignedArea(Circle(40, 2.0f, false))},
        DecomposeCase{
            "collinear and repeated points",
            {{{-1, -1}, {0, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0.5f, 1}, {-1, 1}, {-1, 1}, {-1, -1}}},
            4.0f},
        DecomposeCase{"comb",
                      {{{-2, -1},
                        {2, -1},
                        {2, 2},
                        {1.5f, 2},
                        {1.5f, 0},
                        {0.5f, 0},
                        {0.5f, 2},
                        {-0.5f, 2},
                        {-0.5f, 0},
                        {-1.5f, 0},
                        {-1.5f, 2},
                        {-2, 2}}},
                      8.0f},
        DecomposeCase{"ring from two paths", {Circle(24, 2.0f, false), Circle(16, 1.0f, false)}, kRingArea},
        DecomposeCase{"ring with the hole wound the same way",
                      {Circle(24, 2.0f, true), Circle(16, 1.0f, true)},
                      kRingArea},
        DecomposeCase{"square with two holes",
                      {{{-2.5f, -2.5f}, {2.5f, -2.5f}, {2.5f, 2.5f}, {-2.5f, 2.5f}},
                       {{-2, -1}, {-1, -1}, {-1, 1}, {-2, 1}},
                       {{1, -1}, {2, -1}, {2, 1}, {1, 1}}},
                      21.0f},
        DecomposeCase{"bumpy ground of 400 points",
                      {Ground(400)},
                      std::fabs(PolygonDecomposer::SignedArea(Ground(400)))},
        DecomposeCase{"island inside a hole",
                      {{{-2.5f, -2.5f}, {2.5f, -2.5f}, {2.5f, 2.5f}, {-2.5f, 2.5f}},
                       {{-2, -2}, {2, -2}, {2, 2}, {-2, 2}},
                       {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}},
                      13.0f}),
    engine_test::CaseNamed{});

TEST(PolygonDecomposer, DegenerateInputGivesNoPieces)
{
    // Each entry is a whole argument for Decompose, that is, a list of paths. The sliver is one
    // unit long, yet its area is only about 1e-7.
    const std::vector<std::vector<Path>> inputs = {
        {},
        {{}},
        {{{0, 0}, {1, 1}}},
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}},         // all collinear
        {{{0, 0}, {1e-4f, 0}, {0, 1e-4f}}},         // welded away
        {{{0, 0}, {1, 0}, {1, 1e-7f}, {0, 1e-7f}}}, // sliver
        {{{0, 0}, {NAN, 0}, {1, 1}}},               // not finite
    };
    for (const auto& paths : inputs) {
        EXPECT_TRUE(PolygonDecomposer::Decompose(paths, 8).empty());
    }
}

TEST(PolygonDecomposer, SmallConvexOutlineStaysOnePiece)
{
    // Eight corners just meet the cap of eight, so no cut is needed. The outline goes in
    // clockwise, and the positive area below shows that the piece comes out counter-clockwise.
    const auto pieces = PolygonDecomposer::Decompose({Circle(8, 1.0f, true)}, 8);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 8u);
    EXPECT_GT(PolygonDecomposer::SignedArea(pieces[0]), 0.0f);
}

TEST(PolygonDecomposer, RespectsASmallerVertexCap)
{
    // The circle is already convex, so only the cap forces cuts here.
    for (const auto& piece : PolygonDecomposer::Decompose({Circle(30, 1.0f, false)}, 4)) {
        EXPECT_LE(piece.size(), 4u);
    }
}

} // namespace

namespace {

TEST(PolygonDecomposer, RandomStarShapedOutlinesSplitIntoConvexPiecesOfTheSameArea)
{
    // Jagged outlines with many reflex corners, as rough hill edges and rocks give.
    uint32_t state = 12345u;
    // A linear congruential generator: unsigned overflow wraps by definition, so the sequence is
    // the same on every run. It keeps the upper 24 bits, which a float holds exactly, and so
    // returns values from 0 up to but not including 1.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int shape = 0; shape < 20; ++shape) {
        // Outlines grow from 20 points to 305.
        const int count = 20 + shape * 15;
        Path outline;
        for (int i = 0; i < count; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
            // The angle only ever increases while the radius jumps between 0.6 and 2.6, so the
            // outline is jagged but never crosses itself.
            const float r = 0.6f + 2.0f * next();
            outline.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        const auto pieces = PolygonDecomposer::Decompose({outline}, 8);
        float area = 0.0f;
        for (const auto& piece : pieces) {
            ASSERT_LE(piece.size(), 8u);
            ASSERT_TRUE(PolygonDecomposer::IsConvexCounterClockwise(piece));
            area += PolygonDecomposer::SignedArea(piece);
        }
        // Measures the cleaned outline, so whatever Clean changes is not mistaken for area lost in
        // the split. The absolute value drops the sign that winding gives.
        const float expected = std::fabs(PolygonDecomposer::SignedArea(PolygonDecomposer::Clean(outline)));
        EXPECT_NEAR(area, expected, 2e-3f * expected) << "outline " << shape << " of " << count << " points";
    }
}

} // namespace
