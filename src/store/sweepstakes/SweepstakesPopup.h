#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
} // namespace engine

// The overlay's one message box: a text and an accept button that closes it.
class SweepstakesPopup : public engine::Component {
public:
    // Takes its group, hides itself and becomes the instance.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Shows the box with the text; it takes input until accepted.
    static void ShowPopup(const std::string& text);
    void Show(const std::string& text);
    void Hide();

    static engine::Handle<SweepstakesPopup> instance;

    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Text> PopupText;
    engine::Handle<engine::Button> AcceptBtn;
};
