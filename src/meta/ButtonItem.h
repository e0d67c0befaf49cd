#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
} // namespace engine

// A canvas button that reports press, release and click with its own rectangle, and only while it takes
// input: its button (when it has one) is interactable and every canvas group on it and above it is. The
// airstrike screen's finger lever and list rows use it. A drag that starts on it goes on to the scroll
// view around it, so the list still scrolls. It finds its parts when it first becomes active.
class ButtonItem : public engine::Cloneable<ButtonItem>,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerClickHandler,
                   public engine::BeginDragHandler,
                   public engine::DragHandler,
                   public engine::EndDragHandler {
public:
    ButtonItem() = default;
    // A copy starts without listeners and finds its own parts.
    ButtonItem(const ButtonItem& other);

    // Finds the scroll view, rectangle, button and groups the first time.
    void OnEnable() override;

    // The own button's input flag; false without a button.
    bool interactable() const;
    // Sets the own button's input flag when there is a button.
    void SetInteractable(bool value);
    // Whether the item takes input now: its button (if any) is interactable and CheckGroupInteractable.
    bool GetButtonInteractable() const;
    // Whether every group found on the item and above it takes input; a group that is gone counts as
    // taking input.
    bool CheckGroupInteractable() const;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

    // Raised with the item's rectangle on press, release and click while the item takes input.
    engine::Event<engine::RectTransform*> OnDown;
    engine::Event<engine::RectTransform*> OnUp;
    engine::Event<engine::RectTransform*> OnClick;

    // The nearest scroll view above the item, or none.
    engine::Handle<engine::ScrollRect> ScrollRectParent;
    // The item's own rectangle.
    engine::Handle<engine::RectTransform> rectTransform;
    // The item's own button, or none.
    engine::Handle<engine::Button> button;
    // The canvas groups on the item and on all its parents, nearest first.
    std::vector<engine::Handle<engine::CanvasGroup>> groups;

private:
    void FindParts();
    // Raises the event with the rectangle when the item takes input.
    void RaiseIfInteractable(const engine::Event<engine::RectTransform*>& event);

    bool partsFound = false;
};
