// The shrink and tint feedback of pressed toolkit buttons.
#include "presentation/ButtonPressFeedback.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "presentation/ButtonPressFeedbackTokens.h"

namespace {

constexpr float PressScale = 0.9f;
constexpr float FeedbackSeconds = 0.25f;

} // namespace

// The target is absolute, not a factor on the current scale, so an object resting at scale 2 would
// also go to 0.9.
void ButtonPressFeedback::HandleDownScale(engine::TappableItem& clickedItem)
{
    engine::Tweens::Scale(clickedItem.transform(), engine::Vec3::One() * PressScale, FeedbackSeconds)
        .SetEase(engine::Ease::OutBack);
}

void ButtonPressFeedback::HandleReleaseScale(engine::TappableItem& clickedItem)
{
    // Release ends at exactly 1 whatever the scale was before the press, so this feedback suits
    // only objects that rest at scale 1.
    engine::Tweens::Scale(clickedItem.transform(), engine::Vec3::One(), FeedbackSeconds)
        .SetEase(engine::Ease::OutBack);
}

// Each call subscribes once more: two assigns run the handlers twice per press and need two
// removes. The tokens go onto the button's object because removal needs them later.
void ButtonPressFeedback::HandleButtonScaleAssign(engine::TappableItem* button)
{
    if (button == nullptr || button->gameObject() == nullptr) {
        return;
    }
    auto* tokens = button->gameObject()->GetOrAddComponent<ButtonPressFeedbackTokens>();
    tokens->scale.push_back(
        {button->pressed.Add(&HandleDownScale), button->released.Add(&HandleReleaseScale)});
}

void ButtonPressFeedback::HandleButtonScaleRemove(engine::TappableItem* button)
{
    if (button == nullptr || button->gameObject() == nullptr) {
        return;
    }
    // Looks the component up without adding it, so removing from a button that was never assigned
    // changes nothing.
    auto* tokens = button->gameObject()->GetComponent<ButtonPressFeedbackTokens>();
    if (tokens == nullptr || tokens->scale.empty()) {
        return;
    }
    // Both tokens come from the same newest pair, and the pair is dropped only after both events
    // have let go of it.
    button->pressed.Remove(tokens->scale.back().press);
    button->released.Remove(tokens->scale.back().release);
    tokens->scale.pop_back();
}

void ButtonPressFeedback::HandleDownColor(engine::TappableItem& clickedItem)
{
    if (auto* sprite = clickedItem.gameObject()->GetComponent<engine::ToolkitSprite>()) {
        engine::Tweens::ColorTo(sprite, buttonDownColor, FeedbackSeconds).SetEase(engine::Ease::OutCubic);
    }
}

// Fades to the fixed buttonUpColor, not to the tint the sprite had before the press, so a sprite
// with another resting colour changes after its first click.
void ButtonPressFeedback::HandleReleaseColor(engine::TappableItem& clickedItem)
{
    if (auto* sprite = clickedItem.gameObject()->GetComponent<engine::ToolkitSprite>()) {
        engine::Tweens::ColorTo(sprite, buttonUpColor, FeedbackSeconds).SetEase(engine::Ease::OutCubic);
    }
}

// Colour pairs live in their own list, so scale and colour feedback can be assigned and removed on
// one button independently.
void ButtonPressFeedback::HandleButtonColorAssign(engine::TappableItem* button)
{
    if (button == nullptr || button->gameObject() == nullptr) {
        return;
    }
    auto* tokens = button->gameObject()->GetOrAddComponent<ButtonPressFeedbackTokens>();
    tokens->color.push_back(
        {button->pressed.Add(&HandleDownColor), button->released.Add(&HandleReleaseColor)});
}

void ButtonPressFeedback::HandleButtonColorRemove(engine::TappableItem* button)
{
    if (button == nullptr || button->gameObject() == nullptr) {
        return;
    }
    auto* tokens = button->gameObject()->GetComponent<ButtonPressFeedbackTokens>();
    // The component may exist with an empty colour list when only scale feedback was assigned;
    // back() on an empty vector would be undefined.
    if (tokens == nullptr || tokens->color.empty()) {
        return;
    }
    button->pressed.Remove(tokens->color.back().press);
    button->released.Remove(tokens->color.back().release);
    tokens->color.pop_back();
}
