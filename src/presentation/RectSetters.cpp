/*
 * Changes one component of a rectangle's anchored position or size by reading the pair, replacing
 * that component and writing both back. Nothing is stored between calls, so x, y, width and height
 * can be set in any order.
 */
#include "presentation/RectSetters.h"

#include "engine/ui/RectTransform.h"

void RectSetters::SetRectX(engine::RectTransform* rt, float x)
{
    if (rt != nullptr) {
        rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
    }
}

void RectSetters::SetRectY(engine::RectTransform* rt, float y)
{
    if (rt != nullptr) {
        rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
    }
}

void RectSetters::SetRectWidth(engine::RectTransform* rt, float w)
{
    if (rt != nullptr) {
        rt->SetSizeDelta({w, rt->sizeDelta().y});
    }
}

void RectSetters::SetRectHeight(engine::RectTransform* rt, float h)
{
    if (rt != nullptr) {
        rt->SetSizeDelta({rt->sizeDelta().x, h});
    }
}
