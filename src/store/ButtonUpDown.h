#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
class CanvasGroup;
class Transform;
} // namespace engine

// A press feel for a canvas button: it shrinks at once when pressed and springs back when released, but
// only while the button and every canvas group above it take input. It plays no sound itself.
class ButtonUpDown : public engine::Cloneable<ButtonUpDown>,
                     public engine::PointerDownHandler,
                     public engine::PointerUpHandler,
                     public engine::PointerClickHandler {
public:
    // Takes the button and the groups; switches the button's own transition and navigation off.
    void Start() override;
    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

    // False when the button is not interactable or any group above it is not.
    bool IsInteractable() const;

    // The click sound a screen may play for this button.
    const std::string& sfxName() const { return sfx; }

    float scaleDownSize = 0.95f;
    float scaleUpSize = 1.0f;
    bool ignoreTransitionChange = false;
    bool isTimescaleIndependant = false;
    // Scaled instead of the button's own transform when set.
    engine::Handle<engine::Transform> overrideAnimationTransform;

    engine::Handle<engine::Button> button;
    std::vector<engine::Handle<engine::CanvasGroup>> groups;
    engine::Tween scaleTween;

    // How long the release spring takes, and how far it overshoots.
    static constexpr float ReleaseSeconds = 0.25f;
    static constexpr float ReleaseOvershoot = 5.0f;

private:
    engine::Transform* Target() const;

    std::string sfx = "click-1";
};
