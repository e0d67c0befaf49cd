#pragma once

#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class TappableItem;
class ToolkitSprite;
class Transform;
} // namespace engine

class TitleUIManager;

// The frame every title popup shares: the child "Fade" (a sprite stretched over the screen, which only
// changes its alpha) darkens the screen behind the panel and the
// child "Parallax/Container" holds the panel. When the popup starts the fade comes in and the panel
// slides up from below; its buttons play the tap sound and then act; a hide first stops the taps, then
// fades and slides the popup out, quickly or slowly, and the popup closes when the fade has gone: a
// popup of the title's start-up chain reports its closing to the title, then the object is destroyed.
// The rating prompt, the sticker popup and the later title popups derive from it.
class TitlePopup : public engine::Component {
public:
    // How the popup leaves.
    enum class HideStyle {
        // Fade out over 0.5 s while the panel drops over 0.25 s.
        Quick,
        // Fade out over 1 s while the panel drops over 0.25 s after 0.25 s.
        Slow
    };

    // Gives every item the tap handler and the press feedback.
    void OnEnable() override;
    // Removes both.
    void OnDisable() override;
    // The show: the fade from 0 to 0.85 over 0.25 s, the panel from 1536 below to 0 over 0.5 s.
    void Start() override;

    // Plays the tap sound, then lets the popup act on the tapped item (nothing once hiding).
    void HandleClick(engine::TappableItem& clickedItem);
    // Stops the taps, then fades and slides out; Kill follows when the fade is done. Only once.
    void Hide();
    // Reports to the title's chain (popups of the chain only), then destroys the popup.
    void Kill();

    // The popup's buttons.
    std::vector<engine::Handle<engine::TappableItem>> items;
    // The title, set by the title when it creates the popup (none for popups placed in a scene).
    engine::Handle<TitleUIManager> manager;
    // The frame's fade and panel container, handed over by the popup's builder; a copy of the popup
    // points at its own.
    engine::Handle<engine::ToolkitSprite> frameFade;
    engine::Handle<engine::Transform> frameContainer;

    // Alpha of the fade while the popup is open.
    static constexpr float FadeAlpha = 0.85f;
    // Local height the panel comes from and leaves to.
    static constexpr float PanelOffscreenY = 1536.0f;

protected:
    // What the popup does with a tap on one of its items, after the tap sound.
    virtual void OnItemClicked(engine::TappableItem& clickedItem) = 0;
    // What the popup moves out besides the fade and the panel, once its taps are off.
    virtual void OnHide() {}
    // What the popup does as it closes, before it reports to the chain.
    virtual void OnKill() {}

    HideStyle hideStyle = HideStyle::Quick;
    // The closing is reported to the title's start-up chain.
    bool reportsToChain = false;
    // The buttons also get the colour press feedback (before the scale feedback).
    bool colorFeedback = false;
    // The buttons shrink while pressed.
    bool scaleFeedback = true;

private:
    void Unwire();
    engine::ToolkitSprite* FadeSprite() const;
    // Stretches the fade over the screen the main camera shows.
    void FitFadeToScreen(engine::ToolkitSprite& fade) const;
    engine::Transform* Container() const;

    // The items' tap subscriptions and press feedback, taken back when the popup is disabled.
    engine::SubscriptionList hooks;
    bool hiding = false;
    bool killed = false;
};
