#pragma once

#include <functional>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "presentation/StarCount.h"

namespace engine {
class RectTransform;
class TappableItem;
class Text;
class TextMesh;
} // namespace engine

// The star balance widget of the title and store screens: shows a number with group separators, either
// set at once or counted to a new value over half a second, and carries the plus button that opens the
// store. The number lives in a world text (with an optional shadow copy) or, without one, in a canvas text.
class StarCounterPlus : public engine::Cloneable<StarCounterPlus> {
public:
    // Finds the canvas text's rectangle and its shadow's.
    void Start() override;
    // Wires the plus button: click handler and press feedback.
    void OnEnable() override;
    void OnDisable() override;

    // Shows `value` at once.
    void SetStarDisplay(int value);
    // Counts the shown number from the value on screen to `value` over 0.5 s.
    void SetStarValueTween(int value);
    // The plus button: the tap sound, then the store's first page unless the store is already open.
    void HandleClick(engine::TappableItem& clickedItem);

    // Answers whether the store screen is open; installed by the store screen while it exists.
    static std::function<bool()> storeScreenOpen;
    // Finds the rectangle of a canvas text's store shadow; installed by the store's text-shadow component.
    static std::function<engine::RectTransform*(engine::Text&)> findTextShadow;

    // Seconds a count takes.
    static constexpr float CountSeconds = StarCount::CountSeconds;

    engine::Handle<engine::TextMesh> starText;
    engine::Handle<engine::TextMesh> starTextShadow;
    engine::Handle<engine::TappableItem> plusButton;
    engine::Handle<engine::Text> starTextUI;
    // Resizes the canvas text's rectangle (and its shadow's) to the text.
    bool updateTextWidth = false;

    int displayValue = 0;
    int updateValue = 0;
    engine::Tween updateTween;
    engine::Handle<engine::RectTransform> textRect;
    engine::Handle<engine::RectTransform> shadowRect;

private:
    void Unsubscribe();
    // The canvas text's part (kept apart from the world text's).
    void FindCanvasRects();
    bool SetCanvasText(const std::string& text);

    // The plus button's tap subscription and press feedback; a copied component starts without them.
    engine::SubscriptionList hooks;
};
