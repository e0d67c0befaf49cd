#pragma once

#include <functional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace platform {

// The desktop stand-in for a rewarded video's screen: a dark canvas over every scene with "Rewarded video",
// the whole seconds left and a "Skip" button at the top right. While it is up it takes every touch (nothing
// of the game's canvases or tappable items below gets one) and Escape skips. The local ad layer opens one per
// show on a persistent object of its own and closes it when the video ends.
class AdVideoOverlay : public engine::Component {
public:
    // Canvas sorting order: above every game canvas and the scene loader's overlay.
    static constexpr int SortingOrder = 5000;
    // Object names, for tests and screenshots.
    static constexpr const char* ObjectName = "Rewarded Video Overlay";
    static constexpr const char* SkipButtonName = "Skip";

    // Builds the overlay; `onSkip` runs when the player skips. Needs a running engine.
    static AdVideoOverlay* Open(std::function<void()> onSkip);

    // Switches the tappable items' input off, keeping its earlier state for the close.
    void OnEnable() override;
    // Escape skips; the tappable items stay off while the overlay is up.
    void Update() override;
    // Gives the tappable items' input back as it was.
    void OnDisable() override;

    // Shows the seconds left, rounded up to whole seconds.
    void SetSecondsLeft(double seconds);
    // Removes the overlay at the end of the frame.
    void Close();

    // What a skip does (none: skipping does nothing).
    std::function<void()> onSkip;
    // The countdown and the Skip button, set by Open.
    engine::Handle<engine::Text> countdown;
    engine::Handle<engine::Button> skipButton;

private:
    void RunSkip();

    bool tapsWereEnabled = true;
    bool holdsTaps = false;
};

} // namespace platform
