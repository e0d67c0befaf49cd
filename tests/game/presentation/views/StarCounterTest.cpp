/*
 * Tests the star counter with world texts: digit grouping, the animated count, and the plus
 * button's wiring. The fixture gives the counter a text, a shadow copy and a button, and Watch
 * records the displayed number frame by frame so that the tests can check the course of a count as
 * well as its end. The two world-text helpers sit outside the unnamed namespace because the canvas
 * tests link against them.
 */
#include "ViewsFixture.h"

#include "StarCounterTexts.h"
#include "core/LoadingController.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/TextMesh.h"

namespace tz {

engine::TextMesh* AddWorldText(engine::GameObject* object)
{
    return object->AddComponent<engine::TextMesh>();
}

std::string WorldTextOf(const engine::TextMesh* text)
{
    return text->text();
}

namespace {

// A star counter with a world text, its shadow copy and a plus button.
class StarCounterTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        engine::GameObject* object = Make("StarCounter");
        text = AddWorldText(Make("Stars", object));
        shadow = AddWorldText(Make("Shadow", object));
        button = Make("Plus", object)->AddComponent<engine::TappableItem>();
        counter = object->AddComponent<StarCounterPlus>();
        counter->starText = text;
        counter->starTextShadow = shadow;
        counter->plusButton = button;
        // The counter wires its button when enabled, so enable it again now it is set.
        counter->SetEnabled(false);
        counter->SetEnabled(true);
        driver->Step(1);
    }

    // Runs frames for `seconds` and returns every number shown meanwhile (one per frame).
    std::vector<std::string> Watch(double seconds)
    {
        std::vector<std::string> shown;
        // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole
        // number does not lose one: 0.6 s gives 36 frames.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            driver->Step(1);
            // Read after the step, so shown[i] is the number after i + 1 frames.
            shown.push_back(text->text());
        }
        return shown;
    }

    // Keeps the digits and drops everything else, so "21,000" becomes 21000. A minus sign is lost
    // as well, which makes this fit for counts from zero upward; text without digits gives -1.
    static int Number(const std::string& grouped)
    {
        std::string digits;
        for (char c : grouped) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        return digits.empty() ? -1 : std::stoi(digits);
    }

    engine::TextMesh* text = nullptr;
    engine::TextMesh* shadow = nullptr;
    engine::TappableItem* button = nullptr;
    StarCounterPlus* counter = nullptr;
};

TEST_F(StarCounterTest, SetAtOnceGroupsTheDigits)
{
    struct Case {
        int value;
        const char* shown;
    };
    // The values sit on both sides of the first comma and include a negative one, whose sign must
    // not be counted as part of a group.
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{1234567, "1,234,567"},
                          Case{-45000, "-45,000"}}) {
        counter->SetStarDisplay(c.value);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(shadow->text(), c.shown);
        EXPECT_EQ(counter->displayValue, c.value);
    }
}

TEST_F(StarCounterTest, CountsToTheNewValueOverHalfASecond)
{
    counter->SetStarDisplay(1000);
    counter->SetStarValueTween(21000);
    const std::vector<std::string> shown = Watch(0.6);
    // Ease in and out: it starts slowly, passes the middle at half time and never steps back.
    int previous = 1000;
    for (const std::string& s : shown) {
        const int n = Number(s);
        EXPECT_GE(n, previous) << s;
        previous = n;
    }
    // Six frames are 0.1 s, a fifth of the count. A steady pace would already show 5,000, so
    // staying below 2,000 proves the slow start.
    EXPECT_LT(Number(shown[5]), 2000);
    // Fifteen frames are half the time, and 1000 + 20000 / 2 = 11000.
    EXPECT_NEAR(Number(shown[14]), 11000, 1500);
    // The thirtieth frame completes the half second and must show the exact target; the six frames
    // after it must not move past it.
    EXPECT_EQ(shown[29], "21,000");
    EXPECT_EQ(shown.back(), "21,000");
    EXPECT_EQ(shadow->text(), "21,000");
    EXPECT_EQ(counter->displayValue, 21000);
}

TEST_F(StarCounterTest, ANewCountStartsFromTheNumberOnScreen)
{
    counter->SetStarDisplay(0);
    counter->SetStarValueTween(10000);
    Watch(0.2);
    const int onScreen = counter->displayValue;
    // Both bounds make sure the first count is really interrupted midway; otherwise the rest of
    // the test would prove nothing.
    ASSERT_GT(onScreen, 0);
    ASSERT_LT(onScreen, 10000);

    counter->SetStarValueTween(500);
    // The new start value is taken at the call itself, before another frame runs.
    EXPECT_EQ(counter->updateValue, onScreen);
    const std::vector<std::string> shown = Watch(0.5);
    for (const std::string& s : shown) {
        EXPECT_LE(Number(s), onScreen) << "the first count must not carry on toward 10,000";
    }
    EXPECT_EQ(shown.back(), "500");
    // Runs on past the end of the second count to show that no leftover animation changes the
    // number later.
    Watch(0.5);
    EXPECT_EQ(text->text(), "500");
}

TEST_F(StarCounterTest, PlusButtonOpensTheStoreUnlessItIsOpen)
{
    platform::DeviceOverrides small;
    small.memoryMb = 512;
    platform::Device::Install(std::make_unique<platform::Device>(small));
    // Empty scene builders are enough, because the checks read sceneName right after each click
    // and run no further frame.
    Eng().RegisterScene("Loading", [](engine::Scene&) {});
    Eng().RegisterScene("Store", [](engine::Scene&) {});
    LoadingController* loader = Make("Loader")->AddComponent<LoadingController>();
    driver->Step(1);

    bool storeOpen = true;
    // The flag is captured by reference, so changing storeOpen later changes the answer without
    // setting the hook again.
    StarCounterPlus::storeScreenOpen = [&storeOpen] { return storeOpen; };
    button->clicked.Raise(*button);
    EXPECT_EQ(loader->sceneName, "");

    storeOpen = false;
    button->clicked.Raise(*button);
    EXPECT_EQ(loader->sceneName, "Store");
}

TEST_F(StarCounterTest, PlusButtonShrinksWhilePressedAndIsUnwiredWhenDisabled)
{
    button->pressed.Raise(*button);
    driver->RunFor(0.3);
    EXPECT_NEAR(button->transform()->localScale().x, 0.9f, 1e-4f);
    button->released.Raise(*button);
    driver->RunFor(0.3);
    EXPECT_NEAR(button->transform()->localScale().x, 1.0f, 1e-4f);

    // Disabling the counter must take its handlers off all three events, so that a disabled
    // counter no longer reacts to the button.
    counter->SetEnabled(false);
    EXPECT_EQ(button->clicked.Count(), 0u);
    EXPECT_EQ(button->pressed.Count(), 0u);
    EXPECT_EQ(button->released.Count(), 0u);
}

} // namespace
} // namespace tz
