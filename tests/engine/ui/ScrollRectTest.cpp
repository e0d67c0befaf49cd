#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../CaseNames.h"
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

using engine_test::PrintTo;

// A list item that handles drags itself and passes them on to the scroll view around it.
class ForwardingItem : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    void OnBeginDrag(PointerEventData& data) override
    {
        ++seen;
        if (auto* s = Parent()) {
            s->OnBeginDrag(data);
        }
    }
    void OnDrag(PointerEventData& data) override
    {
        if (auto* s = Parent()) {
            s->OnDrag(data);
        }
    }
    void OnEndDrag(PointerEventData& data) override
    {
        if (auto* s = Parent()) {
            s->OnEndDrag(data);
        }
    }
    int seen = 0;

private:
    ScrollRect* Parent() const { return gameObject()->parent()->GetComponentInParent<ScrollRect>(); }
};

// A 200x200 vertical list in the screen's middle (y 200..400) whose content is 1000 tall, top aligned.
class ScrollRectTest : public testing::Test {
protected:
    void SetUp() override
    {
        GameObject* view = f.AddRect("Scroll", nullptr, {0, 0}, {200, 200});
        view->AddComponent<Image>();
        view->AddComponent<RectMask2D>();
        scroll = view->AddComponent<ScrollRect>();
        GameObject* contentObject = f.AddRect("Content", view, {0, 0}, {0, 1000});
        content = contentObject->GetComponent<RectTransform>();
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->horizontal = false;
        scroll->onValueChanged.Add([this](Vec2 v) { changes.push_back(v.y); });
        scroll->onBeginDrag.Add([this](PointerEventData&) { ++begins; });
        scroll->onEndDrag.Add([this](PointerEventData&) { ++ends; });
        f.driver.Step(2);
        changes.clear();
    }

    uitest::UiFixture f;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> changes;
    int begins = 0;
    int ends = 0;
};

TEST_F(ScrollRectTest, NormalisedPositionCanBeSetWithOrWithoutAnEvent)
{
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    const Rect bounds = scroll->contentRect();
    EXPECT_FLOAT_EQ(bounds.height, 1000.0f);

    scroll->SetVerticalNormalizedPositionWithoutEvent(0.0f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 800.0f);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    f.driver.Step(3);
    EXPECT_TRUE(changes.empty());

    scroll->SetVerticalNormalizedPosition(0.5f);
    f.driver.Step(3);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_FLOAT_EQ(changes[0], 0.5f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 400.0f);

    scroll->ScrollToTop();
    f.driver.Step();
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    EXPECT_EQ(scroll->velocity(), Vec2());
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ScrollRectTest, DraggingScrollsAndGlidesToAStop)
{
    f.pointer.Drag({400, 250}, {400, 350}, 5);
    f.RunScript();
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(ends, 1);
    // 80 by the finger (the first 20 pixels pass the drag threshold), then gliding on.
    EXPECT_GT(content->anchoredPosition().y, 80.0f);
    EXPECT_GT(scroll->velocity().y, 0.0f);
    EXPECT_FALSE(changes.empty());

    f.driver.RunFor(5.0);
    EXPECT_EQ(scroll->velocity(), Vec2());
    const float rest = content->anchoredPosition().y;
    f.driver.Step(5);
    EXPECT_EQ(content->anchoredPosition().y, rest);
}

struct LimitCase {
    const char* what;
    ScrollRect::MovementType type;
    bool stretches;
};

class ScrollLimitTest : public ScrollRectTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(ScrollLimitTest, PullingPastTheTopStretchesOrStops)
{
    const LimitCase& c = GetParam();
    scroll->movementType = c.type;
    scroll->inertia = false;
    // Pull the top of the list 100 down, then hold still before letting go.
    f.pointer.Drag({400, 350}, {400, 250}, 5);
    f.driver.Step(6);
    const float pulled = content->anchoredPosition().y;
    if (c.stretches) {
        EXPECT_LT(pulled, -10.0f) << c.what;
        EXPECT_GT(pulled, -100.0f) << c.what << ": the edge gives less than the finger moved";
    } else {
        EXPECT_EQ(pulled, 0.0f) << c.what;
    }
    f.RunScript();
    f.driver.RunFor(1.0);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 0.5f) << c.what << ": back at the top";
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ScrollLimitTest,
                         testing::Values(LimitCase{"elastic", ScrollRect::MovementType::Elastic, true},
                                         LimitCase{"clamped", ScrollRect::MovementType::Clamped, false}),
                         engine_test::CaseNamed{});

TEST_F(ScrollRectTest, ItemsForwardTheirDragsAndButtonsClickOnlyOnTaps)
{
    // Anchored at the content's top: the row covers screen y 300..400.
    GameObject* row = f.AddRect("Row", content->gameObject(), {0, 0}, {200, 100});
    row->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -50});
    row->AddComponent<Image>();
    auto* forwarder = row->AddComponent<ForwardingItem>();
    int clicks = 0;
    row->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    f.pointer.Tap({400, 350});
    f.RunScript();
    EXPECT_EQ(clicks, 1);

    scroll->inertia = false;
    f.pointer.Drag({400, 350}, {400, 390}, 4);
    f.RunScript();
    EXPECT_EQ(forwarder->seen, 1);
    EXPECT_EQ(begins, 1) << "the scroll view got the forwarded drag";
    EXPECT_EQ(ends, 1);
    // Scrolling starts where the touch passed the 10-pixel drag threshold.
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 30.0f);
    EXPECT_EQ(clicks, 1) << "no click after a drag";
}

TEST_F(ScrollRectTest, TheMaskKeepsHiddenItemsFromTouches)
{
    // A row just below the viewport (screen y 100..200; the visible area is 200..400).
    GameObject* row = f.AddRect("Hidden", content->gameObject(), {0, 0}, {200, 100});
    row->GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->GetComponent<RectTransform>()->SetAnchoredPosition({0, -250});
    row->AddComponent<Image>();
    int clicks = 0;
    row->AddComponent<Button>()->onClick.Add([&] { ++clicks; });

    f.pointer.Tap({400, 150});
    f.RunScript();
    EXPECT_EQ(clicks, 0);

    scroll->SetVerticalNormalizedPositionWithoutEvent(0.875f); // content up by 100: the row is at y 200..300
    f.pointer.Tap({400, 250});
    f.RunScript();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, AnAxisSwitchedOffDoesNotMove)
{
    scroll->vertical = false;
    f.pointer.Drag({400, 250}, {400, 350}, 5);
    f.RunScript();
    EXPECT_EQ(content->anchoredPosition().y, 0.0f);
}

} // namespace
