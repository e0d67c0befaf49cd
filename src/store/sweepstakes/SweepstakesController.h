#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "store/sweepstakes/SweepstakesView.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

// The sweepstakes manager: a persistent object "Sweepstakes Controller" that decides whether the daily
// drawing is offered on this device, reads the player's sign-up, entry and winner records from the backend
// bridge, and owns the overlay: the "SweepstakesCanvas" copy with its four views, its loading cover and an
// input blocker that keeps taps from the scene's toolkit items. It is created on first use of instance(),
// so there is always one. The loader hides the overlay at every scene change.
class SweepstakesController : public engine::Component {
public:
    // Keeps its object across scene changes.
    void Awake() override;
    void OnDestroy() override;

    // The manager; creates the persistent object with the manager on it when there is none.
    static SweepstakesController& instance();
    // True when the manager exists (without creating it).
    static bool HasInstance();

    // Start-up hook before the first scene: sets up the manager.
    static void Load();
    // Builds the overlay once: the canvas copy, the input blocker, the views and the loader, all hidden.
    void Setup();

    // Shows the overlay on the view that fits the player: sign-up, winner or entered.
    void ShowSweepstakes();
    // Hides the overlay at once: the input blocker goes inactive, the group's alpha drops to 0 and the
    // group stops catching input. Parts that are not set are skipped.
    void HideSweepstakes();
    // Shows one view and hides the others; the shown view is set up again.
    void ShowView(e_SweepstakesView view);
    void SetPrevView(e_SweepstakesView view) { prevView = view; }
    void ShowPrevView() { ShowView(prevView); }
    // The loading cover with its caption; it takes all input on the overlay while shown.
    void ShowLoader(const std::string& text);
    void HideLoader();

    // Eligibility, each read afresh from the cached records and the device.
    bool IsSignedUp() const;
    bool IsAlreadyEntered() const;
    bool IsAlreadyWinner() const;
    bool IsSweepstakesAvailable() const;
    bool CanShowSweepstakes() const;

    // Parts of the availability test, for the tests and the log.
    static bool IsZoneInAmericas(const std::string& zone);
    static bool IsLanguageOffered(const std::string& language);

    // The progress share from which a player short of the distance is almost there.
    static constexpr float PERCENT_ALMOST_THERE = 0.65f;
    // The entry distance before any remote value.
    static constexpr float DefaultDistanceToEnter = 25000.0f;
    // The single-run distance in feet that enters the daily drawing; the remote configuration
    // ("distance_to_enter_sweepstakes") replaces it when it is activated.
    static inline float DISTANCE_TO_ENTER = DefaultDistanceToEnter;
    // The remote value, kept only when it is a positive finite number (otherwise the default stays, with a
    // warning), so no progress divides by it.
    static float CheckedDistanceToEnter(double remote);

    // The template the overlay is built from, and the blocker's box.
    static constexpr const char* CanvasTemplate = "SweepstakesCanvas";
    static constexpr float BlockerWidth = 3350.0f;
    static constexpr float BlockerHeight = 1536.0f;
    static constexpr float BlockerDepth = -50.0f;

    engine::Handle<engine::CanvasGroup> loader;
    engine::Handle<engine::Text> loaderCaption;
    engine::Handle<engine::GameObject> inputBlocker;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    std::vector<engine::Handle<engine::CanvasGroup>> viewGroups;
    e_SweepstakesView prevView = e_SweepstakesView::SignUpView;

private:
    static engine::Handle<SweepstakesController> current;
    bool isSetup = false;
};
