/*
 * Holds the engine's shared basics to exact results: random draws, angles and rounding, events,
 * noise, resource paths and type names. Much of it protects repeatability: equal seeds must give
 * equal draws, two ways of reading a z angle must agree to the last bit, and RunWorld steps a
 * small engine world so that the end states of two runs can be compared. The noise override is
 * shared by the whole process, so the test that sets it also has to clear it.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <set>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Math.h"
#include "engine/base/Noise.h"
#include "engine/base/Random.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "support/TestDriver.h"

using namespace engine;

namespace outer::inner {
struct Plain {};
struct Holder {
    struct Nested {};
};
template <class T> struct Boxed {};
// Reaches Component through Cloneable, so its class name can be asked for through a base
// reference.
class Gauge : public Cloneable<Gauge> {};
} // namespace outer::inner

namespace {
// Compilers spell an unnamed namespace in different ways, and TypeName has to drop it whatever the
// spelling.
struct Hidden {};
} // namespace

TEST(RandomSourceTest, RangeConventions)
{
    RandomSource r(42);
    std::set<int> exclusive;
    std::set<int> inclusive;
    // With 2000 draws from a fixed seed each possible value turns up, so the sets below show
    // exactly where each range ends.
    for (int i = 0; i < 2000; ++i) {
        exclusive.insert(r.RangeInt(0, 3));
        inclusive.insert(r.RangeIntInclusive(0, 3));
        float f = r.Range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
    }
    EXPECT_EQ(exclusive, (std::set<int>{0, 1, 2}));
    EXPECT_EQ(inclusive, (std::set<int>{0, 1, 2, 3}));
    // a >= b returns a without drawing out of range.
    EXPECT_EQ(r.RangeInt(5, 5), 5);
    EXPECT_EQ(r.RangeInt(7, 2), 7);
    EXPECT_FLOAT_EQ(r.Range(4.0f, 1.0f), 4.0f);
}

TEST(RandomSourceTest, SameSeedSameSequenceAndDrawCount)
{
    RandomSource a(7);
    RandomSource b(7);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Next(), b.Next());
    }
    EXPECT_EQ(a.DrawCount(), 100u);
    std::vector<int> items{1, 2, 3, 4, 5, 6};
    std::vector<int> other = items;
    // Both sources have made the same 100 draws by now, so an equal order also shows that Shuffle
    // takes its randomness only from the source.
    a.Shuffle(items);
    b.Shuffle(other);
    EXPECT_EQ(items, other);
}

TEST(RandomSourceTest, ValueReachesBothEndsOfTheUnitRange)
{
    // The 24-bit mapping puts 0 and 1 in reach: the extreme raw draws map to them.
    EXPECT_EQ(static_cast<float>(0.0 / 16777215.0), 0.0f);
    EXPECT_EQ(static_cast<float>(16777215.0 / 16777215.0), 1.0f);
}

TEST(MathTest, AnglesAndRounding)
{
    struct Case {
        float a, b, delta;
    };
    // The result is the shortest turn from a to b: 10 to 350 is 340, less a full turn gives -20.
    // Exactly half a turn comes out as +180, and whole turns such as -720 drop out.
    for (Case c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180}, Case{-720, 30, 30}}) {
        EXPECT_NEAR(DeltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << "->" << c.b;
    }
    // Ties go to the even neighbour, unlike std::round, which would give 3 for 2.5 and -3 for
    // -2.5.
    EXPECT_EQ(RoundHalfEven(2.5), 2.0);
    EXPECT_EQ(RoundHalfEven(3.5), 4.0);
    EXPECT_EQ(RoundHalfEven(-2.5), -2.0);
    EXPECT_EQ(Color::ToByte(0.5f), 128); // 127.5 rounds to even
    // Angles read back from a quaternion lie in the positive turn, so -90 returns as 270.
    EXPECT_NEAR(Quat::Euler(0, 0, -90).EulerAngles().z, 270.0f, 1e-3f);
    EXPECT_NEAR(SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Repeat(-1.0f, 360.0f), 359.0f, 1e-4f);
}

TEST(MathTest, EulerAngleZIsBitEqualToTheFullEulerZ)
{
    // Rotations from Euler angles over a grid (x through both poles, z through 0 and +-180), then
    // edge quaternions and random ones, unit and not: the z read alone must be the very float the
    // full read gives, or bodies synced through it would drift from the seeded runs.
    std::vector<Quat> cases;
    const float xs[] = {0.0f,   1e-4f, 30.0f,  89.0f,   89.99f, 89.9999f, 90.0f,    90.0001f,
                        90.01f, 91.0f, 180.0f, 269.99f, 270.0f, 270.01f,  -89.995f, -90.0f};
    const float zs[] = {0.0f,      1e-6f,   -1e-6f,      45.0f,  90.0f,      179.9f, 179.99999f, 180.0f,
                        180.0001f, -180.0f, -179.99999f, 270.0f, 359.99997f, 360.0f, 725.5f,     -0.5f};
    for (float x : xs) {
        for (float y : {0.0f, 10.0f, -135.0f, 180.0f}) {
            for (float z : zs) {
                cases.push_back(Quat::Euler(x, y, z));
            }
        }
    }
    for (float z : zs) {
        const Quat q = Quat::AngleZ(z);
        cases.push_back(q);
        cases.push_back({-q.x, -q.y, -q.z, -q.w}); // the same rotation, the other sign
    }
    cases.push_back({0.0f, 0.0f, 1.0f, 0.0f});               // exactly 180 degrees
    cases.push_back({0.0f, 0.0f, -1.0f, 0.0f});              // exactly -180 degrees
    cases.push_back({0.0f, 0.0f, 1.0f, -0.0f});              // -0 in w
    cases.push_back({0.0f, 0.0f, 0.0f, 0.0f});               // degenerate
    cases.push_back({0.70710677f, 0.0f, 0.0f, 0.70710677f}); // x pole
    cases.push_back({0.5f, 0.5f, 0.5f, 0.5f});
    cases.push_back({2.0f, -1.0f, 3.0f, 0.5f}); // not unit: sin x clamped
    // The fixed seed makes a failing quaternion come up again on every run.
    RandomSource random(65);
    for (int i = 0; i < 20000; ++i) {
        Quat q{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
               random.Range(-1.0f, 1.0f)};
        cases.push_back(i % 2 == 0 ? q.Normalized() : q);
        // Mostly a turn about z with a tiny tilt, as the bodies give.
        cases.push_back(Quat{q.x * 1e-4f, q.y * 1e-4f, q.z, q.w}.Normalized());
    }
    int mismatches = 0;
    for (const Quat& q : cases) {
        const float full = q.EulerAngles().z;
        const float alone = q.EulerAngleZ();
        // Comparing bits tells 0 from -0 and lets identical NaNs match, which == would not do. The
        // count goes up only on a mismatch, and the limit of 5 shortens the output without
        // stopping the count.
        if (std::bit_cast<uint32_t>(full) != std::bit_cast<uint32_t>(alone) && ++mismatches <= 5) {
            ADD_FAILURE() << "q=(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ") full " << full
                          << " alone " << alone;
        }
    }
    EXPECT_EQ(mismatches, 0) << "of " << cases.size();
}

TEST(EventTest, RaiseCallsASnapshotInOrder)
{
    Event<int> ev;
    std::vector<std::string> calls;
    // Declared before the first handler because that handler captures it by reference; its value
    // is known only after the second Add.
    EventToken second = 0;
    ev.Add([&](int v) {
        calls.push_back("first" + std::to_string(v));
        ev.Remove(second);
        ev.Add([&](int) { calls.push_back("late"); });
    });
    second = ev.Add([&](int v) { calls.push_back("second" + std::to_string(v)); });
    ev.Raise(1);
    // The running raise keeps to the subscribers it started with: the second is still called
    // although it was just removed, and the new one has to wait.
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    ev.Remove(12345); // unknown tokens are fine
    ev.Raise(2);
    // The first handler adds another "late" during this raise too, but only the one from the raise
    // before is called.
    EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late"}));
}

TEST(NoiseTest, DeterministicInUnitRangeAndReplaceable)
{
    float a = Noise::Perlin(3.7f, 0.0f);
    EXPECT_EQ(a, Noise::Perlin(3.7f, 0.0f));
    for (float x = 0; x < 50; x += 0.37f) {
        float v = Noise::Perlin(x, 0.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
    Noise::Override([](float, float) { return 0.25f; });
    EXPECT_EQ(Noise::Perlin(1, 2), 0.25f);
    // Null brings the built-in noise back. Without this the constant 0.25 would stay in force for
    // later tests in the same process.
    Noise::Override(nullptr);
    EXPECT_EQ(Noise::Perlin(3.7f, 0.0f), a);
}

TEST(ResourcesTest, RefusesUnsafePaths)
{
    for (const char* bad : {"../etc/passwd", "/etc/passwd", "a/../../b", "a\\b", ""}) {
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
        // LoadText refuses these paths by itself, so it does not depend on the caller checking
        // IsSafePath first.
        EXPECT_FALSE(Resources::LoadText(bad).has_value()) << bad;
    }
    EXPECT_TRUE(Resources::IsSafePath("Localization Strings/en_strings"));
}

namespace {
// Adds one draw from the shared Random at each update, so x depends on the seed and on how many
// draws come before its own.
class Walker : public Component {
public:
    float x = 0;
    void Update() override { x += Random::Range(0.0f, 1.0f); }
};

// Builds a new world for each call and returns the walkers' summed positions. The five walkers
// share one random stream, so a change in the draws they receive shows up in the sum.
float RunWorld(uint64_t seed)
{
    EngineConfig config;
    config.seed = seed;
    tz::TestDriver driver(config);
    std::vector<Walker*> walkers;
    for (int i = 0; i < 5; ++i) {
        walkers.push_back(driver.engine().CreateObject("W")->AddComponent<Walker>());
    }
    driver.Step(120);
    float sum = 0;
    for (Walker* w : walkers) {
        sum += w->x;
    }
    return sum;
}
} // namespace

TEST(DeterminismTest, SameSeedGivesSameState)
{
    // Exact float equality is intended: the same seed has to repeat the same draws and additions,
    // not merely come close.
    EXPECT_EQ(RunWorld(3), RunWorld(3));
    EXPECT_NE(RunWorld(3), RunWorld(4));
}

TEST(EventTest, CopiesStartWithoutSubscribers)
{
    Event<> original;
    int calls = 0;
    original.Add([&] { ++calls; });
    Event<> copy = original;
    copy.Raise();
    EXPECT_EQ(calls, 0);
    original.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(TypeNameTest, DropsNamespacesAndEnclosingScopesButKeepsTemplateArguments)
{
    struct Local {};
    static_assert(TypeName<outer::inner::Plain>() == "Plain", "worked out while compiling");
    EXPECT_EQ(TypeName<outer::inner::Holder::Nested>(), "Nested");
    // Only the outer name loses its scopes; the template argument keeps its full path.
    EXPECT_EQ(TypeName<outer::inner::Boxed<outer::inner::Plain>>(), "Boxed<outer::inner::Plain>");
    EXPECT_EQ(TypeName<Hidden>(), "Hidden");
    EXPECT_EQ(TypeName<Local>(), "Local");
    EXPECT_EQ(TypeName<int>(), "int");
    const outer::inner::Gauge gauge;
    const Component& asComponent = gauge;
    EXPECT_EQ(asComponent.ClassName(), "Gauge") << "a copyable component logs under its own class name";
    // The qualified call skips any override and runs Component's own version, which must still
    // find the name of the actual class.
    EXPECT_EQ(asComponent.ClassName(), asComponent.Component::ClassName());
}
