#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ToolkitTestScene.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"

using namespace engine;

namespace {

// An area covering the whole 4x2 view, its content a child at local 0, content 5 long and 1 visible, so
// the content travels 4 units between value 0 and 1. Its events go to the journal.
class ScrollableAreaTest : public testing::Test, public ToolkitTestScene {
protected:
    ScrollableArea* MakeArea(ScrollAxis axis)
    {
        areaObject = driver.engine().CreateObject("Area");
        areaObject->AddComponent<TapCollider>()->size = Vec2(4, 2);
        areaObject->AddComponent<TappableItem>();
        auto* area = areaObject->AddComponent<ScrollableArea>();
        area->scrollAxis = axis;
        content = driver.engine().CreateObject("Content");
        content->transform()->SetParent(areaObject->transform());
        area->SetContentContainer(content);
        area->SetContentLength(5);
        area->SetVisibleAreaLength(1);
        area->valueChanged.Add(
            [this](ScrollableArea& a) { journal.push_back("value " + Format(a.Value())); });
        area->pressed.Add([this](ScrollableArea&) { journal.push_back("press"); });
        area->released.Add([this](ScrollableArea&) { journal.push_back("release"); });
        driver.Step(1);
        return area;
    }

    static std::string Format(float v) { return std::to_string(static_cast<int>(std::lround(v * 100))); }

    TapDispatcher& taps() { return driver.engine().Service<TapDispatcher>(); }
    // Screen pixel of a world point (50 pixels per unit, world origin at the screen centre).
    static Vec2 Screen(float x, float y) { return Vec2(100 + x * 50, 50 + y * 50); }

    float ContentX() const { return content->transform()->localPosition().x; }
    float ContentY() const { return content->transform()->localPosition().y; }

    GameObject* areaObject = nullptr;
    GameObject* content = nullptr;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(ScrollableAreaTest, SetValueClampsAndOnlyTheEventfulSetterRaises)
{
    struct Case {
        float set;
        float expected;
    };
    const std::vector<Case> cases = {{0.25f, 0.25f},
                                     {-0.5f, 0.0f},
                                     {1.7f, 1.0f},
                                     {1.0f, 1.0f},
                                     {std::numeric_limits<float>::quiet_NaN(), 0.5f}};
    for (ScrollAxis axis : {ScrollAxis::Vertical, ScrollAxis::Horizontal}) {
        ScrollableArea* area = MakeArea(axis);
        for (const Case& c : cases) {
            area->SetValue(0.5f);
            journal.clear();
            area->SetValueWithoutEvent(c.set);
            // Not a number leaves the value as it was.
            const float expected = c.expected;
            EXPECT_FLOAT_EQ(area->Value(), expected) << c.set;
            EXPECT_TRUE(journal.empty()) << c.set;
            // Vertical content rises as the value grows (0 shows the top); horizontal content goes left.
            const float along = axis == ScrollAxis::Vertical ? ContentY() : -ContentX();
            EXPECT_FLOAT_EQ(along, expected * 4) << c.set;

            area->SetValue(0.5f);
            journal.clear();
            area->SetValue(c.set);
            EXPECT_FLOAT_EQ(area->Value(), expected) << c.set;
            const std::vector<std::string> raised =
                expected == 0.5f ? std::vector<std::string>{}
                                 : std::vector<std::string>{"value " + Format(expected)};
            EXPECT_EQ(journal, raised) << c.set;
        }
        // Setting the value it already has raises nothing.
        journal.clear();
        area->SetValue(area->Value());
        EXPECT_TRUE(journal.empty());
        driver.engine().Destroy(areaObject);
        driver.Step(1);
    }
}

TEST_F(ScrollableAreaTest, DragFollowsTheFingerAndRaisesValueChanges)
{
    struct Case {
        ScrollAxis axis;
        Vec2 fingerMove; // world units
        float value;
    };
    // Pulling vertical content up, or horizontal content left, scrolls toward the far end.
    const std::vector<Case> cases = {
        {ScrollAxis::Vertical, Vec2(0.3f, 1.0f), 0.25f},
        {ScrollAxis::Horizontal, Vec2(-1.0f, 0.4f), 0.25f},
    };
    for (const Case& c : cases) {
        ScrollableArea* area = MakeArea(c.axis);
        journal.clear();
        taps().TouchDown(0, Screen(0, -0.5f));
        EXPECT_TRUE(area->IsDragging());
        taps().TouchMove(0, Screen(c.fingerMove.x * 0.5f, -0.5f + c.fingerMove.y * 0.5f));
        taps().TouchMove(0, Screen(c.fingerMove.x, -0.5f + c.fingerMove.y));
        EXPECT_NEAR(area->Value(), c.value, 1e-4f);
        taps().TouchUp(0, Screen(c.fingerMove.x, -0.5f + c.fingerMove.y));
        EXPECT_FALSE(area->IsDragging());
        ASSERT_EQ(journal.size(), 4u);
        EXPECT_EQ(journal.front(), "press");
        EXPECT_EQ(journal[1], "value " + Format(c.value * 0.5f));
        EXPECT_EQ(journal[2], "value " + Format(c.value));
        EXPECT_EQ(journal.back(), "release");
        // The content moved only along the axis.
        if (c.axis == ScrollAxis::Vertical) {
            EXPECT_FLOAT_EQ(ContentX(), 0);
            EXPECT_NEAR(ContentY(), 1, 1e-4f);
        } else {
            EXPECT_NEAR(ContentX(), -1, 1e-4f);
            EXPECT_FLOAT_EQ(ContentY(), 0);
        }
        driver.engine().Destroy(areaObject);
        driver.Step(1);
    }
}

TEST_F(ScrollableAreaTest, DragPastEitherEndClampsTheValueAndTheContentReturnsAfterTheFrame)
{
    ScrollableArea* area = MakeArea(ScrollAxis::Vertical);
    struct Case {
        float start;
        float fingerDy; // content may follow the finger this far past the end
        float value;
    };
    const std::vector<Case> cases = {{0.0f, -0.8f, 0.0f}, {1.0f, 0.9f, 1.0f}};
    for (const Case& c : cases) {
        area->SetValueWithoutEvent(c.start);
        journal.clear();
        taps().TouchDown(0, Screen(0, 0));
        taps().TouchMove(0, Screen(0, c.fingerDy));
        EXPECT_FLOAT_EQ(area->Value(), c.value);
        EXPECT_NEAR(ContentY(), c.start * 4 + c.fingerDy, 1e-4f);
        taps().TouchUp(0, Screen(0, c.fingerDy));
        // Still where the finger left it for this frame's updates, back at the value afterwards.
        EXPECT_NEAR(ContentY(), c.start * 4 + c.fingerDy, 1e-4f);
        driver.Step(1);
        EXPECT_FLOAT_EQ(ContentY(), c.value * 4);
        EXPECT_EQ(journal, (std::vector<std::string>{"press", "release"}));
    }
    // A value set right after the release wins over the return.
    taps().TouchDown(0, Screen(0, 0));
    taps().TouchMove(0, Screen(0, 0.5f));
    taps().TouchUp(0, Screen(0, 0.5f));
    area->SetValueWithoutEvent(0.5f);
    driver.Step(1);
    EXPECT_FLOAT_EQ(ContentY(), 2);
}

TEST_F(ScrollableAreaTest, ContentThatFitsDoesNotMoveAndACancelledTouchEndsTheDrag)
{
    ScrollableArea* area = MakeArea(ScrollAxis::Vertical);
    area->SetContentLength(0.5f);
    taps().TouchDown(0, Screen(0, 0));
    taps().TouchMove(0, Screen(0, 0.7f));
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_FLOAT_EQ(area->Value(), 0);

    area->SetContentLength(5);
    journal.clear();
    taps().TouchCancel(0);
    EXPECT_TRUE(area->IsDragging());
    driver.Step(1);
    EXPECT_FALSE(area->IsDragging());
    EXPECT_EQ(journal, (std::vector<std::string>{"release"}));
}

TEST_F(ScrollableAreaTest, MeasuresTheActiveContentAlongItsAxis)
{
    ScrollableArea* area = MakeArea(ScrollAxis::Vertical);
    // Three 1x1 squares at y 0, -2 and -4 (and x 0, 1, 2); a fourth, inactive one far away.
    for (int i = 0; i < 4; ++i) {
        GameObject* row = driver.engine().CreateObject("Row" + std::to_string(i));
        row->transform()->SetParent(content->transform());
        row->transform()->SetLocalPosition(Vec3(static_cast<float>(i), -2.0f * i, 0));
        row->AddComponent<ToolkitSprite>()->SetSprite(collection, "white");
        if (i == 3) {
            row->transform()->SetLocalPosition(Vec3(30, -30, 0));
            row->SetActive(false);
        }
    }
    EXPECT_NEAR(area->MeasureContentLength(), 5, 1e-4f);
    area->SetValueWithoutEvent(1);
    // Measured in the container's parent space, so scrolling does not change it; scaling the area does not
    // either, as the lengths and the content both live inside it.
    areaObject->transform()->SetLocalScale(Vec3(2, 2, 1));
    EXPECT_NEAR(area->MeasureContentLength(), 5, 1e-4f);
    area->scrollAxis = ScrollAxis::Horizontal;
    EXPECT_NEAR(area->MeasureContentLength(), 3, 1e-4f);
    area->SetContentContainer(nullptr);
    EXPECT_FLOAT_EQ(area->MeasureContentLength(), 0);
}

TEST_F(ScrollableAreaTest, AnItemAddedAfterTheAreaStillDrivesIt)
{
    GameObject* object = driver.engine().CreateObject("LateArea");
    auto* area = object->AddComponent<ScrollableArea>();
    GameObject* inner = driver.engine().CreateObject("LateContent");
    inner->transform()->SetParent(object->transform());
    area->SetContentContainer(inner);
    area->SetContentLength(3);
    area->SetVisibleAreaLength(1);
    object->AddComponent<TapCollider>()->size = Vec2(4, 2);
    object->AddComponent<TappableItem>();
    driver.Step(1);
    taps().TouchDown(0, Screen(0, 0));
    taps().TouchMove(0, Screen(0, 1));
    EXPECT_NEAR(area->Value(), 0.5f, 1e-4f);
    taps().TouchUp(0, Screen(0, 1));
}
