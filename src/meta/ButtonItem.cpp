/*
 * Filters pointer events through the state of a button and its surrounding canvas groups, then
 * raises them as events carrying the item's rectangle. The parts are looked up once, on the first
 * enable, and kept as handles that are tested at each use. Drags take a separate path straight to
 * the scroll view, without the input check.
 */
#include "meta/ButtonItem.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

// Only the base is copied, so the events, handles, groups and `partsFound` take their defaults and
// the copy searches again on enable. A new field that must survive copying has to be added here.
ButtonItem::ButtonItem(const ButtonItem& other)
    : Cloneable(other), PointerDownHandler(), PointerUpHandler(), PointerClickHandler(), BeginDragHandler(),
      DragHandler(), EndDragHandler()
{}

void ButtonItem::OnEnable()
{
    if (!partsFound) {
        FindParts();
    }
}

void ButtonItem::FindParts()
{
    partsFound = true;
    engine::GameObject* self = gameObject();
    rectTransform = self->GetComponent<engine::RectTransform>();
    // The engine's buttons never take keyboard or controller navigation, so there is nothing to turn off.
    button = self->GetComponent<engine::Button>();
    ScrollRectParent.Reset();
    if (engine::GameObject* parent = self->parent()) {
        // The search starts at the parent, so a scroll view on the item itself is not picked.
        ScrollRectParent = parent->GetComponentInParent<engine::ScrollRect>(true);
    }
    groups.clear();
    for (engine::GameObject* o = self; o != nullptr; o = o->parent()) {
        for (engine::CanvasGroup* group : o->GetComponents<engine::CanvasGroup>()) {
            groups.emplace_back(group);
        }
    }
}

bool ButtonItem::interactable() const
{
    const engine::Button* own = button.Get();
    return own != nullptr && own->interactable();
}

void ButtonItem::SetInteractable(bool value)
{
    if (engine::Button* own = button.Get()) {
        own->SetInteractable(value);
    }
}

bool ButtonItem::GetButtonInteractable() const
{
    // A missing button does not block input here, unlike in interactable(), which returns false
    // without one.
    if (const engine::Button* own = button.Get(); own != nullptr && !own->interactable()) {
        return false;
    }
    return CheckGroupInteractable();
}

bool ButtonItem::CheckGroupInteractable() const
{
    return std::all_of(groups.begin(), groups.end(), [](const engine::Handle<engine::CanvasGroup>& handle) {
        const engine::CanvasGroup* group = handle.Get();
        return group == nullptr || group->interactable;
    });
}

void ButtonItem::RaiseIfInteractable(const engine::Event<engine::RectTransform*>& event)
{
    // The state is tested for each event separately, so an item disabled between press and release
    // raises OnDown but no OnUp.
    if (GetButtonInteractable() && !event.Empty()) {
        event.Raise(rectTransform.Get());
    }
}

void ButtonItem::OnPointerDown(engine::PointerEventData& /*data*/)
{
    RaiseIfInteractable(OnDown);
}

void ButtonItem::OnPointerUp(engine::PointerEventData& /*data*/)
{
    RaiseIfInteractable(OnUp);
}

void ButtonItem::OnPointerClick(engine::PointerEventData& /*data*/)
{
    RaiseIfInteractable(OnClick);
}

void ButtonItem::OnBeginDrag(engine::PointerEventData& data)
{
    if (engine::ScrollRect* scroll = ScrollRectParent.Get()) {
        scroll->OnBeginDrag(data);
    }
}

void ButtonItem::OnDrag(engine::PointerEventData& data)
{
    if (engine::ScrollRect* scroll = ScrollRectParent.Get()) {
        scroll->OnDrag(data);
    }
}

void ButtonItem::OnEndDrag(engine::PointerEventData& data)
{
    if (engine::ScrollRect* scroll = ScrollRectParent.Get()) {
        scroll->OnEndDrag(data);
    }
}
