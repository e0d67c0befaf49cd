/*
 * Checks a counter that writes a whole number into a text label, either at once or by counting
 * over several frames; the fixture builds a new canvas, label and counter for each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiService.h"
#include "meta/airstrike/AirstrikeStarCounter.h"
#include "support/FixedFont.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

class AirstrikeStarCounterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        driver.engine().Service<engine::UiService>().SetDefaultFont(std::make_shared<FixedFont>());
        engine::GameObject* canvas = driver.engine().CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* object = driver.engine().CreateObject("Stars", canvas);
        label = object->AddComponent<engine::Text>();
        counter = object->AddComponent<AirstrikeStarCounter>();
        counter->StarText = label;
        driver.Step(1);
    }

    TestDriver driver;
    engine::Text* label = nullptr;
    AirstrikeStarCounter* counter = nullptr;
};

TEST_F(AirstrikeStarCounterTest, ShowsWholeNumbersWithGroupSeparators)
{
    // No frame passes between the call and the checks, so the label and displayValue must change
    // at once. 950 is below a thousand and gets no comma.
    counter->SetStarDisplay(1234567);
    EXPECT_EQ(label->text(), "1,234,567");
    EXPECT_EQ(counter->displayValue, 1234567);
    counter->SetStarDisplay(950);
    EXPECT_EQ(label->text(), "950");
}

TEST_F(AirstrikeStarCounterTest, ARestartedCountStartsFromTheNumberShown)
{
    counter->SetStarValueTween(1000);
    driver.Step(15);
    const int shown = counter->displayValue;
    // The count has to be caught midway: at 0 or 1000 the restart below would prove nothing.
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 1000);

    counter->SetStarValueTween(0);
    EXPECT_EQ(counter->updateValue, shown);
    int previous = shown;
    for (int frame = 0; frame < 36; ++frame) {
        driver.Step(1);
        // Equal values pass, since two frames can show the same whole number. A first count still
        // running would push the number towards 1000.
        EXPECT_LE(counter->displayValue, previous) << "the first count no longer pulls it up";
        previous = counter->displayValue;
    }
    EXPECT_EQ(counter->displayValue, 0);
    EXPECT_EQ(label->text(), "0");
    EXPECT_FALSE(counter->updateTween.IsActive());
}

} // namespace
} // namespace tz
