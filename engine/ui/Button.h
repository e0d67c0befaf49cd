#pragma once

#include "engine/base/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// A clickable canvas element: a click on it (or on a raycast target below it in the hierarchy without
// handlers of its own) raises onClick while it is interactable and the canvas groups above allow
// interaction. A button that is not interactable still takes the click, so nothing behind it gets it.
// No visual transition and no keyboard navigation.
class Button : public Cloneable<Button>,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    Button() = default;
    // A copy starts without listeners (they belong to whoever added them).
    Button(const Button& other);

    bool interactable() const { return isInteractable; }
    void SetInteractable(bool value) { isInteractable = value; }
    // Interactable, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;
    // True between the press on it and the release.
    bool isPressed() const { return pressed; }

    // Click listeners: onClick.Add(...) to add one, onClick.Clear() to remove all.
    Event<> onClick;

    // Clicks the button from code (only when IsInteractable).
    void Press();

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override { pressed = false; }

private:
    bool isInteractable = true;
    bool pressed = false;
};

} // namespace engine
