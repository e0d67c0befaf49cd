/*
 * Turns pointer presses into scale changes. Start caches the button and the canvas groups from
 * this object up to the root, and a press or release asks them whether input is allowed before it
 * touches the scale. A press sets the scale directly, while a release starts a spring that is kept
 * in scaleTween so that the next press or release can stop it.
 */
#include "store/ButtonUpDown.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

void ButtonUpDown::Start()
{
    button = gameObject()->GetComponent<engine::Button>();
    groups.clear();
    for (engine::GameObject* object = gameObject(); object != nullptr; object = object->parent()) {
        for (engine::CanvasGroup* group : object->GetComponents<engine::CanvasGroup>()) {
            groups.emplace_back(group);
        }
    }
    // The engine's buttons have no visual transition and no keyboard navigation of their own, so there is
    // nothing to switch off: the scale is the only press feedback.
}

bool ButtonUpDown::IsInteractable() const
{
    if (const engine::Button* own = button.Get(); own != nullptr && !own->interactable()) {
        return false;
    }
    // The list dates from Start, so a later move in the hierarchy is not followed; a handle that
    // yields nothing does not block.
    for (const auto& group : groups) {
        if (const engine::CanvasGroup* g = group.Get(); g != nullptr && !g->interactable) {
            return false;
        }
    }
    return true;
}

engine::Transform* ButtonUpDown::Target() const
{
    if (engine::Transform* chosen = overrideAnimationTransform.Get()) {
        return chosen;
    }
    return gameObject()->transform();
}

void ButtonUpDown::OnPointerDown(engine::PointerEventData& /*data*/)
{
    if (!IsInteractable()) {
        return;
    }
    // A release spring still running would write over the pressed scale.
    scaleTween.Kill();
    Target()->SetLocalScale({scaleDownSize, scaleDownSize, scaleDownSize});
}

void ButtonUpDown::OnPointerUp(engine::PointerEventData& /*data*/)
{
    if (!IsInteractable()) {
        return;
    }
    scaleTween.Kill();
    scaleTween = engine::Tweens::Scale(Target(), scaleUpSize, ReleaseSeconds)
                     .SetEase(engine::Ease::OutBack, ReleaseOvershoot)
                     .SetUnscaled(isTimescaleIndependant);
}

void ButtonUpDown::OnPointerClick(engine::PointerEventData& /*data*/) {}
