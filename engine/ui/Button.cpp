/*
 * Turns pointer events and Press calls into onClick, asking IsInteractable afresh each time, so a
 * button blocked between press and click raises nothing.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

// Besides the listeners, pressed is left at its default, so a copy made mid-press is not held
// down.
Button::Button(const Button& other)
    : Cloneable(other), PointerDownHandler(), PointerUpHandler(), PointerClickHandler(),
      isInteractable(other.isInteractable)
{}

bool Button::IsInteractable() const
{
    return isInteractable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

void Button::Press()
{
    if (IsInteractable()) {
        onClick.Raise();
    }
}

void Button::OnPointerDown(PointerEventData& /*data*/)
{
    pressed = IsInteractable();
}

void Button::OnPointerUp(PointerEventData& /*data*/)
{
    pressed = false;
}

void Button::OnPointerClick(PointerEventData& /*data*/)
{
    Press();
}

} // namespace engine
