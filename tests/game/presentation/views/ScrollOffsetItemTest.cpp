/*
 * Checks how a list item's left and right decorations slide sideways with the item's height in a
 * scroll view. The fixture chains view, content and item, and hands three decorations to the
 * component under test. One test places content and item by hand and calls UpdatePosition itself;
 * the other runs frames and expects the component to find its references and follow the item
 * unaided.
 */
#include "ViewsFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "presentation/ScrollOffsetItem.h"

namespace tz {
namespace {

// A scroll view whose content holds one list item with two left decorations and a right one.
class ScrollOffsetItemTest : public ViewsFixture {
protected:
    void SetUp() override
    {
        ViewsFixture::SetUp();
        engine::GameObject* view = Make("View");
        view->AddComponent<engine::RectTransform>();
        scroll = view->AddComponent<engine::ScrollRect>();
        // Unrestricted movement without inertia keeps the scroll view from pulling the content
        // back into bounds or letting it glide, so a position set by a test stays put.
        scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
        scroll->inertia = false;
        engine::GameObject* contentObject = Make("Content", view);
        content = contentObject->AddComponent<engine::RectTransform>();
        scroll->content = content;
        engine::GameObject* itemObject = Make("Item", contentObject);
        item = itemObject->AddComponent<engine::RectTransform>();
        left = Make("Left", itemObject)->AddComponent<engine::RectTransform>();
        leftB = Make("LeftB", itemObject)->AddComponent<engine::RectTransform>();
        right = Make("Right", itemObject)->AddComponent<engine::RectTransform>();
        bend = itemObject->AddComponent<ScrollOffsetItem>();
        bend->LeftOffset = left;
        bend->LeftOffsetB = leftB;
        bend->RightOffset = right;
    }

    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* item = nullptr;
    engine::RectTransform* left = nullptr;
    engine::RectTransform* leftB = nullptr;
    engine::RectTransform* right = nullptr;
    ScrollOffsetItem* bend = nullptr;
};

TEST_F(ScrollOffsetItemTest, DecorationsBendWithTheHeightInTheView)
{
    // The sum of contentY and itemY decides the result, so 100 + 250 bends as fully as 200 alone.
    // Both sides move by one shared fraction: at height 0 it is about 0.467, giving 25 + 50 *
    // 0.467 = 48.33 on the left and -75 + 30 * 0.467 = -61 on the right.
    struct Case {
        float contentY;
        float itemY;
        float left;
        float right;
    };
    const Case cases[] = {
        {0, -200, 25, -75}, {0, -250, 25, -75},    {0, 200, 75, -45},     {100, 250, 75, -45},
        {0, -550, 75, -45}, {-300, -400, 75, -45}, {0, 0, 48.3333f, -61}, {0, -412.5f, 50, -60},
    };
    for (const Case& c : cases) {
        content->SetAnchoredPosition({0, c.contentY});
        item->SetAnchoredPosition({0, c.itemY});
        bend->UpdatePosition();
        const std::string what = std::to_string(c.contentY + c.itemY);
        EXPECT_NEAR(left->anchoredPosition().x, c.left, 1e-3f) << what;
        EXPECT_NEAR(leftB->anchoredPosition().x, c.left, 1e-3f) << what;
        EXPECT_NEAR(right->anchoredPosition().x, c.right, 1e-3f) << what;
    }
}

TEST_F(ScrollOffsetItemTest, FindsItsItemAndScrollerAndFollowsEveryFrame)
{
    // SetUp leaves item and scroller unassigned, so after this frame they can only come from the
    // component's own search.
    driver->Step(1);
    EXPECT_EQ(bend->item.Get(), item);
    EXPECT_EQ(bend->scroller.Get(), scroll);
    item->SetAnchoredPosition({0, 300});
    driver->Step(1);
    EXPECT_NEAR(left->anchoredPosition().x, 75.0f, 1e-3f);
    EXPECT_NEAR(right->anchoredPosition().x, -45.0f, 1e-3f);
}

} // namespace
} // namespace tz
