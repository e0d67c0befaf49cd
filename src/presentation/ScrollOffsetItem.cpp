/*
 * Works out an item's height in the scroll view and turns it into an x position for its left and
 * right decorations. Between two flat heights they rest at their inner x; above and below that
 * band the x is mapped towards the outer values. The result depends only on current positions, so
 * an extra UpdatePosition call in the same frame does no further shift.
 */
#include "presentation/ScrollOffsetItem.h"

#include "core/QuarvelUtilities.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

// Heights in the view where the bend starts and ends, and the decorations' x at the ends and in the middle.
constexpr float UpperTop = 200.0f;
constexpr float UpperFlat = -175.0f;
constexpr float LowerFlat = -275.0f;
constexpr float LowerBottom = -550.0f;
constexpr float LeftOuter = 75.0f;
constexpr float LeftInner = 25.0f;
constexpr float RightOuter = -45.0f;
constexpr float RightInner = -75.0f;

} // namespace

void ScrollOffsetItem::LateUpdate()
{
    UpdatePosition();
}

void ScrollOffsetItem::UpdatePosition()
{
    // Handles that are already set are kept; empty ones are looked up again on each call until
    // something is found.
    if (!item) {
        item = GetComponent<engine::RectTransform>();
    }
    if (!scroller) {
        scroller = gameObject()->GetComponentInParent<engine::ScrollRect>(true);
    }
    const engine::RectTransform* own = item.Get();
    const engine::ScrollRect* view = scroller.Get();
    const engine::RectTransform* content = view ? view->content.Get() : nullptr;
    if (own == nullptr || content == nullptr) {
        return;
    }
    // Content at y 300 with the item at -500 gives -200, inside the flat band from -175 to -275,
    // so left stays 25 and right -75.
    const float y = content->anchoredPosition().y + own->anchoredPosition().y;
    float left = LeftInner;
    float right = RightInner;
    if (y > UpperFlat) {
        // The flat height is paired with the inner x, so the position does not jump where the bend
        // meets the band.
        left = QuarvelUtilities::Map(y, UpperTop, UpperFlat, LeftOuter, LeftInner);
        right = QuarvelUtilities::Map(y, UpperTop, UpperFlat, RightOuter, RightInner);
    } else if (y < LowerFlat) {
        left = QuarvelUtilities::Map(y, LowerBottom, LowerFlat, LeftOuter, LeftInner);
        right = QuarvelUtilities::Map(y, LowerBottom, LowerFlat, RightOuter, RightInner);
    }
    // Each decoration is optional; an empty handle is skipped.
    if (engine::RectTransform* rect = LeftOffset.Get()) {
        rect->SetAnchoredPositionX(left);
    }
    if (engine::RectTransform* rect = LeftOffsetB.Get()) {
        rect->SetAnchoredPositionX(left);
    }
    if (engine::RectTransform* rect = RightOffset.Get()) {
        rect->SetAnchoredPositionX(right);
    }
}
