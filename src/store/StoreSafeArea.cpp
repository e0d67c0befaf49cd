/*
 * Records the rect's left inset once in Start, then rewrites it in every LateUpdate from that
 * value and the anchor's scaled offset.
 */
#include "store/StoreSafeArea.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/CameraAnchor.h"
#include "engine/ui/RectTransform.h"

void StoreSafeArea::Start()
{
    rt = gameObject()->GetComponent<engine::RectTransform>();
    if (engine::RectTransform* rect = rt.Get()) {
        startOffsetLeft = rect->offsetMin().x;
    }
}

void StoreSafeArea::LateUpdate()
{
    engine::RectTransform* rect = rt.Get();
    const engine::CameraAnchor* anchor = ParentAnchor.Get();
    if (rect == nullptr || anchor == nullptr) {
        return;
    }
    engine::Vec2 offset = rect->offsetMin();
    // Built on the start value, not the current one, so it does not add up: 20 + 0.5 * 60 stays
    // 50.
    offset.x = startOffsetLeft + AspectRatioMultiplier * anchor->offset.x;
    rect->SetOffsetMin(offset);
}
