/*
 * Passes drag and end-drag callbacks on as events that carry the scroll view found in Start, not
 * the pointer data.
 */
#include "store/ScrollItem.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/ScrollRect.h"

void ScrollItem::Start()
{
    scroll = gameObject()->GetComponent<engine::ScrollRect>();
}

void ScrollItem::OnDrag(engine::PointerEventData& /*data*/)
{
    OnDragged.Raise(scroll.Get());
}

void ScrollItem::OnEndDrag(engine::PointerEventData& /*data*/)
{
    OnEndDragged.Raise(scroll.Get());
}
