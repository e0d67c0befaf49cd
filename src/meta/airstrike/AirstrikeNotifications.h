#pragma once

#include <deque>
#include <string>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
} // namespace engine

// The in-app notification layer: one overlay above every scene, from start-up to the end of the app. It
// offers a modal popup with a text and up to two buttons (accept and deny), each with its callbacks, and a
// queue of drop-down banners shown one at a time, 3 s each, on real time (so they run on while the game's
// time is scaled or stopped). The airstrike screen asks with it before removing a friend, the backend
// bridge tells with it why an invitation was refused and shows airstrikes that arrive mid-game.
//
// It lives on the persistent object "Airstrike Notifications", made by the first read of instance() (at
// the latest by the start-up hook), and looks like the template "AirstrikeNotificationCanvas". While the
// popup is up its blocker stops canvas and toolkit touches to everything below. Main thread only.
class AirstrikeNotifications : public engine::Component {
public:
    // Keeps its object across scene changes.
    void Awake() override;
    void OnDestroy() override;

    // The layer; creates the persistent object with it on the first read. Never null.
    static AirstrikeNotifications& instance();
    // True when the layer exists (without creating it).
    static bool HasInstance();
    // Start-up hook (before the first scene): builds the layer.
    static void Init();

    // Builds the layer from its template once; later calls do nothing.
    void Setup();

    // Shows the popup with the text and the buttons whose flags are true, sliding it in from the top; a
    // popup already up starts again with the new text. The callbacks are left as they are: a caller
    // clears them (CleanPopupCallbacks) and adds its own first.
    void ShowPopup(const std::string& text, bool acceptEnabled, bool denyEnabled);
    // Slides the popup out; once it is gone the blocker hides and the popup takes no touches.
    void HidePopup();
    // Removes every accept and deny callback.
    void CleanPopupCallbacks();
    // The buttons: the tap sound, the popup hides, the button's callbacks run once, and both sets of
    // callbacks are gone afterwards (also for a popup the callbacks open).
    void HandleAcceptClick();
    void HandleDenyClick();

    // Queues a banner text and shows the next banner unless one is on its way.
    void AddNotificationQueue(const std::string& text);
    // Shows the first queued banner when none is on its way: in over 0.5 s, 2 s on screen, out over
    // 0.5 s, then the next one.
    void ShowNotification();

    // The popup's callbacks (add and remove; none after each button).
    engine::Event<> OnPopupAccept;
    engine::Event<> OnPopupDeny;

    // The popup's parts, taken at Setup from the ones the layer's builder handed to the layer's copy.
    engine::Handle<engine::CanvasGroup> popupGroup;
    engine::Handle<engine::CanvasGroup> popupFadeGroup;
    engine::Handle<engine::RectTransform> popupPanel;
    engine::Handle<engine::Text> popupText;
    engine::Handle<engine::Button> popupAcceptBtn;
    engine::Handle<engine::Button> popupDenyBtn;
    engine::Handle<engine::GameObject> popupBlocker;
    // The banner's parts.
    engine::Handle<engine::RectTransform> panel;
    engine::Handle<engine::Text> txt;

    // Banner texts waiting, first in first out.
    std::deque<std::string> notificationQueue;
    // A banner is on its way in, on screen or on its way out.
    bool isShowing = false;
    // The layer has been built.
    bool isSetup = false;

    // Anchored heights of the popup's panel (canvas units): up, and waiting above the screen.
    static constexpr float PopupShownY = 0.0f;
    static constexpr float PopupHiddenY = 1280.0f;
    // Anchored heights of the banner from the top of the safe area: shown, and waiting out of sight.
    static constexpr float BannerShownY = -25.0f;
    static constexpr float BannerHiddenY = 768.0f;
    // Seconds of the popup's fade, slide in and slide out.
    static constexpr float PopupFadeSeconds = 0.15f;
    static constexpr float PopupSlideInSeconds = 0.25f;
    static constexpr float PopupSlideOutSeconds = 0.15f;
    // Seconds of a banner's slide in, stay and slide out.
    static constexpr float BannerSlideSeconds = 0.5f;
    static constexpr float BannerStaySeconds = 2.0f;

private:
    // Runs the callbacks of one button after taking them, so a popup they open keeps its own.
    void HandleClick(engine::Event<>& callbacks);
    // The popup when its slide-out completes.
    void FinishHide();

    static engine::Handle<AirstrikeNotifications> _instance;
};
