/*
 * Checks the small helpers for number ranges, colours, timestamps, words and query strings, then
 * the setters that change one component of a transform or a rectangle. Parsers are fed good and
 * bad text, and bad text has to come back as an empty result. The setters run on real engine
 * objects made by a TestDriver, and passing them a null target must do nothing.
 */
#include <gtest/gtest.h>

#include "core/QuarvelUtilities.h"
#include "engine/base/WallClock.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/terrain/TransformSetters.h"
#include "presentation/RectSetters.h"
#include "support/TestDriver.h"

#include <chrono>
#include <limits>
#include <memory>

namespace tz {
namespace {

using namespace std::chrono;

TEST(QuarvelUtilitiesTest, MapClampsAndNeverDividesByZero)
{
    struct Case {
        float value, oldMin, oldMax, newMin, newMax, result;
    };
    // A range may run backwards. For the first row (0 - 200) / (-175 - 200) is 0.5333, and 75 +
    // 0.5333 * (25 - 75) is 48.3333. Values outside the old range stop at the nearer end of the
    // new one, so 300 gives 75. In the last row the old range is empty, which would divide by
    // zero, and the new minimum is the answer.
    const Case cases[] = {
        {0, 200, -175, 75, 25, 48.3333f},
        {300, 200, -175, 75, 25, 75},
        {-200, 200, -175, 75, 25, 25},
        {5, 0, 10, 0, 100, 50},
        {-1, 0, 10, 0, 100, 0},
        {11, 0, 10, 0, 100, 100},
        {3, 4, 4, 7, 9, 7},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(QuarvelUtilities::Map(c.value, c.oldMin, c.oldMax, c.newMin, c.newMax), c.result, 1e-3f)
            << c.value;
    }
}

TEST(QuarvelUtilitiesTest, HexColoursAndTheirFailures)
{
    auto orange = QuarvelUtilities::HexToColor("#ff8000");
    ASSERT_TRUE(orange);
    // Two hex digits make one channel: 80 is 128, divided by 255. The text carries no alpha, so
    // the colour is opaque.
    EXPECT_EQ(*orange, (engine::Color{1.0f, 128 / 255.0f, 0.0f, 1.0f}));
    EXPECT_EQ(QuarvelUtilities::HexToColor("ff8000"), orange);
    EXPECT_EQ(QuarvelUtilities::HexToColor("FF8000"), orange);
    // Characters after the sixth are ignored, every "#" is dropped.
    EXPECT_EQ(QuarvelUtilities::HexToColor("#ff8000zz"), orange);
    EXPECT_EQ(QuarvelUtilities::HexToColor("ff#80#00"), orange);
    // Six hex digits must be left once "#" is dropped: "#ff80" has four, and "ff80 0" has six
    // characters but one is a blank.
    for (const char* bad : {"", "#", "#fff", "ff80 0", "gg8000", "#ff80"}) {
        EXPECT_FALSE(QuarvelUtilities::HexToColor(bad)) << bad;
    }
    EXPECT_EQ(QuarvelUtilities::SetAlpha(*orange, 0.25f).a, 0.25f);
    EXPECT_EQ(QuarvelUtilities::SetAlpha(*orange, 0.25f).g, orange->g);
}

TEST(QuarvelUtilitiesTest, UnixTimestampsInMilliseconds)
{
    platform::UtcTime t = QuarvelUtilities::FromUnixTimestamp(std::int64_t{1710000000123});
    EXPECT_EQ(t.time_since_epoch().count(), 1710000000123);
    // Text has its own overload, which can answer with an empty result; the integer overload above
    // always yields a time.
    EXPECT_EQ(QuarvelUtilities::FromUnixTimestamp(std::string_view("1710000000123")), t);
    // Blanks around the number are accepted, and a negative value lies before 1970.
    EXPECT_EQ(QuarvelUtilities::FromUnixTimestamp(std::string_view(" -1000 ")),
              platform::TimeUtil::FromUnixMilliseconds(-1000));
    // Whole numbers beyond the years 1 to 9999 are refused too.
    for (const char* bad : {"", "12.5", "1e3", "soon", "99999999999999999999999", "9223372036854775807",
                            "253402300800000", "-62135596800001"}) {
        EXPECT_FALSE(QuarvelUtilities::FromUnixTimestamp(std::string_view(bad))) << bad;
    }
    // This is the last millisecond of the year 9999; one more was refused above.
    EXPECT_EQ(QuarvelUtilities::FromUnixTimestamp(std::string_view("253402300799999")),
              platform::TimeUtil::MaximumTime());
    // A number given as such stops at the calendar's ends.
    EXPECT_EQ(QuarvelUtilities::FromUnixTimestamp(std::numeric_limits<std::int64_t>::max()),
              platform::TimeUtil::MaximumTime());

    auto clock = std::make_shared<engine::FakeWallClock>();
    clock->utcMillis = 1234567890123;
    engine::WallClock::Install(clock);
    EXPECT_EQ(QuarvelUtilities::ToUnixTimestamp(), 1234567890123);
    // The installed clock is global, so the fake one is taken out again before the test ends.
    engine::WallClock::Install(nullptr);

    // A local reading is counted from 1970 as it stands, with no time zone shift: one day, one
    // hour and 5 ms.
    platform::LocalTime reading = local_days{year{1970} / 1 / 2} + hours{1} + milliseconds{5};
    EXPECT_EQ(QuarvelUtilities::ToUnixTimestamp(reading), 86400000 + 3600000 + 5);
    EXPECT_EQ(QuarvelUtilities::ToUnixTimestamp(t), 1710000000123);
}

TEST(QuarvelUtilitiesTest, SplitCamelCase)
{
    // In a run of capitals the last one starts the next word when a small letter follows, so
    // "HTMLParser" splits before the P. A digit stands as a word of its own, and the letters
    // outside ASCII in "größe" must not break the word.
    const std::pair<const char*, const char*> cases[] = {
        {"myValue", "my Value"},
        {"HTMLParser", "HTML Parser"},
        {"ABCDef", "ABC Def"},
        {"simple", "simple"},
        {"", ""},
        {"run2Go", "run 2 Go"},
        {"getURLFor", "get URL For"},
        {"größeWert", "größe Wert"},
    };
    for (auto [in, out] : cases) {
        EXPECT_EQ(QuarvelUtilities::SplitCamelCase(in), out) << in;
    }
}

TEST(QuarvelUtilitiesTest, QueryStrings)
{
    auto pairs = QuarvelUtilities::ParseQueryString("?name=Big%20Wob&hat=cap+red&empty=");
    ASSERT_TRUE(pairs);
    EXPECT_EQ(*pairs,
              (std::map<std::string, std::string>{{"name", "Big Wob"}, {"hat", "cap red"}, {"empty", ""}}));
    // Only the first "=" separates; only one leading "?" is skipped.
    auto eq = QuarvelUtilities::ParseQueryString("a=b=c&&?x=1");
    ASSERT_TRUE(eq);
    EXPECT_EQ(*eq, (std::map<std::string, std::string>{{"a", "b=c"}, {"?x", "1"}}));
    EXPECT_EQ(QuarvelUtilities::ParseQueryString("?"), (std::map<std::string, std::string>{}));
    // One bad piece refuses the whole query: "a=1&b" loses its good first pair as well. A repeated
    // key is refused too, rather than the first or last value winning.
    for (const char* bad : {"", "novalue", "a=1&b", "a=1&a=2", "=&="}) {
        EXPECT_FALSE(QuarvelUtilities::ParseQueryString(bad)) << bad;
    }
}

TEST(QuarvelUtilitiesTest, TransformSettersKeepTheOtherComponents)
{
    TestDriver driver;
    engine::GameObject* parent = driver.engine().CreateObject("Parent");
    // With the parent at x = 100 and not yet turned, a world x is the local x plus 100.
    parent->transform()->SetPosition({100, 0, 0});
    engine::GameObject* child = driver.engine().CreateObject("Child", parent);
    engine::Transform* t = child->transform();
    t->SetLocalPosition({10, 20, 30});

    // The third argument makes the call relative: 10 + 5 gives 15. Without it the value replaces
    // the old one.
    TransformSetters::SetLocalPosX(t, 5, true);
    EXPECT_EQ(t->localPosition(), (engine::Vec3{15, 20, 30}));
    TransformSetters::SetLocalPosX(t, 5);
    TransformSetters::SetLocalPosZ(t, -1);
    EXPECT_EQ(t->localPosition(), (engine::Vec3{5, 20, -1}));
    TransformSetters::SetPosX(t, 0);
    // World x = 0 under a parent at 100 is local x = -100; y and z stay.
    EXPECT_EQ(t->localPosition(), (engine::Vec3{-100, 20, -1}));
    TransformSetters::SetPosY(t, 7);
    EXPECT_EQ(t->position(), (engine::Vec3{0, 7, -1}));

    TransformSetters::SetScale(t, 2);
    TransformSetters::SetScaleY(t, -3);
    // SetScale writes all three axes, and SetScaleY then replaces just the middle one.
    EXPECT_EQ(t->localScale(), (engine::Vec3{2, -3, 2}));

    TransformSetters::SetLocalRotZ(t, 90);
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
    // The parent's turn separates world from local angles: 45 in the world less the parent's 30
    // leaves 15.
    parent->transform()->SetEulerAngles({0, 0, 30});
    TransformSetters::SetRotZ(t, 45);
    EXPECT_NEAR(t->eulerAngles().z, 45.0f, 1e-3f);
    EXPECT_NEAR(t->localEulerAngles().z, 15.0f, 1e-3f);

    engine::GameObject* hidden = driver.engine().CreateObject("Hidden", child);
    // An inactive grandchild shows that the layer goes down the whole tree and does not skip
    // hidden objects.
    hidden->SetActive(false);
    TransformSetters::SetLayerRecursive(parent, 5);
    EXPECT_EQ(hidden->layer(), 5);
    EXPECT_EQ(parent->layer(), 5);

    // Null targets are ignored.
    TransformSetters::SetPosX(nullptr, 1);
    TransformSetters::SetLayerRecursive(nullptr, 1);
}

TEST(QuarvelUtilitiesTest, RectSettersChangeOneComponentUnderBothNames)
{
    TestDriver driver;
    auto* rt = driver.engine().CreateObject("Panel")->AddComponent<engine::RectTransform>();
    struct Case {
        const char* name;
        void (*set)(engine::RectTransform*, float);
        engine::Vec2 position, size;
    };
    // Each starts from position (1, 2) and size (3, 4) and sets 9.
    const Case cases[] = {
        {"SetRectX", RectSetters::SetRectX, {9, 2}, {3, 4}},
        {"SetAnchorPosX", RectSetters::SetAnchorPosX, {9, 2}, {3, 4}},
        {"SetRectY", RectSetters::SetRectY, {1, 9}, {3, 4}},
        {"SetAnchorPosY", RectSetters::SetAnchorPosY, {1, 9}, {3, 4}},
        {"SetRectWidth", RectSetters::SetRectWidth, {1, 2}, {9, 4}},
        {"SetRectHeight", RectSetters::SetRectHeight, {1, 2}, {3, 9}},
    };
    for (const Case& c : cases) {
        // Position and size are put back on each pass, since the setter of the previous case has
        // changed one of them.
        rt->SetAnchoredPosition({1, 2});
        rt->SetSizeDelta({3, 4});
        c.set(rt, 9);
        EXPECT_EQ(rt->anchoredPosition(), c.position) << c.name;
        EXPECT_EQ(rt->sizeDelta(), c.size) << c.name;
        c.set(nullptr, 9); // ignored
    }
}

} // namespace
} // namespace tz
