/*
 * Checks easing curves and Catmull-Rom paths against values worked out by hand. One parameterized
 * test covers the ends and midpoint of each listed curve with default parameters, and a separate
 * test varies the optional parameters. The path tests go from a straight line, where position is
 * plain proportion, through a symmetric arch to paths with no length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

// The midpoint is the expected value at t = 0.5. It may lie outside 0..1, as for InBack, which
// first dips below zero.
struct EaseCase {
    Ease ease;
    float midpoint;
};

// GoogleTest builds the test's name from this, so the result must be unique in the table and hold
// just letters, digits and underscores. Listing an ease twice would clash.
std::string CaseName(const testing::TestParamInfo<EaseCase>& param)
{
    return engine::EaseName(param.param.ease);
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// EaseCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EaseCase& c, std::ostream* os)
{
    *os << engine::EaseName(c.ease);
}

class EaseTable : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, EndsExactlyAndPassesTheMidpoint)
{
    const EaseCase& c = GetParam();
    // The ends are compared without tolerance. A curve such as 1 - 2^(-10t), which gives OutExpo
    // its midpoint 0.96875, reaches just 0.99902 at t = 1 and so needs its end set exactly.
    EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
    // Outside 0..1 the ends hold.
    EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(c.ease, 1.5f), 1.0f);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.midpoint, 1e-5f);
}

// Midpoints worked out by hand from each curve's formula.
INSTANTIATE_TEST_SUITE_P(AllEases, EaseTable,
                         testing::Values(EaseCase{Ease::Linear, 0.5f},
                                         EaseCase{Ease::InSine, 1.0f - std::sqrt(0.5f)},
                                         EaseCase{Ease::OutSine, std::sqrt(0.5f)},
                                         EaseCase{Ease::InOutSine, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                         EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                         EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                         EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f},
                                         EaseCase{Ease::OutQuart, 0.9375f}, EaseCase{Ease::InOutQuart, 0.5f},
                                         EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                                         EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InBack, -0.0876975f},
                                         EaseCase{Ease::OutBack, 1.0876975f}, EaseCase{Ease::InOutBack, 0.5f},
                                         EaseCase{Ease::OutElastic, 0.9783663f}),
                         CaseName);

// The third argument is the overshoot for OutBack but the amplitude for OutElastic, whose period
// is the fourth. At t = 0.5 the elastic curve is 1 + amplitude * 2^-5 * sine: amplitude 1 with a
// sine of 0.5 gives 1.015625, amplitude 2 with a sine of -0.5 gives 0.96875.
TEST(EaseParameters, OvershootAndElasticShapeTheCurve)
{
    // OutBack with overshoot 5: 0.25 * (6 * -0.5 + 5) + 1.
    EXPECT_NEAR(EaseValue(Ease::OutBack, 0.5f, 5.0f), 1.5f, 1e-5f);
    // Amplitudes below 1 act as 1.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 0.003f), 1.015625f, 1e-5f);
    // Amplitude 2 shifts the phase by asin(1/2): the midpoint falls on a trough.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 2.0f, 0.3f), 0.96875f, 1e-5f);
    // A longer period swings more slowly: at t = 0.5 with period 1, sin((0.5 - 0.25) * 2 pi) = 1.
    EXPECT_NEAR(EaseValue(Ease::OutElastic, 0.5f, 1.0f, 1.0f), 1.03125f, 1e-5f);
    // The overshoot term is multiplied by (t - 1) squared, so it vanishes at the end whatever its
    // size.
    EXPECT_EQ(EaseValue(Ease::OutBack, 1.0f, 5.0f), 1.0f);
}

TEST(CatmullRomPath, StraightPathIsEvenAndEndsExact)
{
    engine::CatmullRomPath path({{0, 0, 0}, {10, 0, 0}}, 10);
    EXPECT_NEAR(path.Length(), 10.0f, 1e-4f);
    EXPECT_EQ(path.PointAt(0.0f), engine::Vec3(0, 0, 0));
    EXPECT_EQ(path.PointAt(1.0f), engine::Vec3(10, 0, 0));
    // Progress is a share of the path's length, so on a line of length 10 a progress of 0.25 lies
    // at x = 2.5.
    for (float p : {0.1f, 0.25f, 0.5f, 0.9f}) {
        EXPECT_NEAR(path.PointAt(p).x, 10.0f * p, 1e-3f) << p;
        EXPECT_NEAR(path.PointAt(p).y, 0.0f, 1e-5f) << p;
    }
}

TEST(CatmullRomPath, CurvesThroughItsWaypointsAtConstantSpeed)
{
    // A symmetric arch: half its length lies at the top waypoint.
    engine::CatmullRomPath path({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, 20);
    engine::Vec3 top = path.PointAt(0.5f);
    EXPECT_NEAR(top.x, 5.0f, 1e-3f);
    EXPECT_NEAR(top.y, 5.0f, 1e-3f);
    // Segment 1 runs from the second waypoint to the third, so its start is the arch's top, met
    // exactly.
    EXPECT_EQ(path.SegmentPoint(1, 0.0f), engine::Vec3(5, 5, 0));
    // Quarter points are mirror images of each other.
    engine::Vec3 a = path.PointAt(0.25f);
    engine::Vec3 b = path.PointAt(0.75f);
    EXPECT_NEAR(a.x, 10.0f - b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    // The measured curve is longer than the chords, and more samples measure more of it.
    engine::CatmullRomPath coarse({{0, 0, 0}, {5, 5, 0}, {10, 0, 0}}, 1);
    // With one sample per segment just the two straight chords are measured, each sqrt(50), about
    // 14.142 together.
    EXPECT_NEAR(coarse.Length(), 2.0f * std::sqrt(50.0f), 1e-4f);
    EXPECT_GT(path.Length(), coarse.Length());
}

TEST(CatmullRomPath, DegeneratePathsStayPut)
{
    // With no waypoints the result is a default vector, and a single waypoint is returned for a
    // progress of 0.5.
    EXPECT_EQ(engine::CatmullRomPath().PointAt(0.5f), engine::Vec3());
    EXPECT_EQ(engine::CatmullRomPath({{3, 4, 1}}).PointAt(0.5f), engine::Vec3(3, 4, 1));
    // Two equal waypoints make a path of zero length, where progress cannot be turned into a
    // distance by dividing; the point must still come back exact. The sample count of 0 is raised
    // to 1.
    engine::CatmullRomPath still({{1, 1, 0}, {1, 1, 0}}, 0);
    EXPECT_EQ(still.SamplesPerSegment(), 1);
    EXPECT_EQ(still.PointAt(0.5f), engine::Vec3(1, 1, 0));
}

} // namespace
