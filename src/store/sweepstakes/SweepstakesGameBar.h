#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "gameplay/RunEntryBar.h"

namespace engine {
class Image;
class RectTransform;
class Text;
} // namespace engine

// The run scene's sweepstakes bar: whether this run enters the daily drawing, the bar that fills with the
// run's distance, and the end-of-run animation that shows the run's result before the camera's last rise.
// Only a signed-up, eligible player who is neither entered nor a winner gets it; the run's end posts the
// distance as an entry.
class SweepstakesGameBar : public engine::Cloneable<SweepstakesGameBar>, public RunEntryBar {
public:
    void Awake() override;
    // Resets the bar and decides once for the scene whether it takes part.
    void Start() override;
    // Follows the run's progress toward the entry distance; celebrates once on reaching it.
    void Update() override;

    // The bar of the run scene; none elsewhere.
    static engine::Handle<SweepstakesGameBar> instance;

    // Decided when the run starts: whether the bar and the run's entry show in this run.
    bool CanShowSweepstakes = false;
    // The run's progress toward the entry distance, 0 to 1.
    float percentage = 0.0f;
    // The run distance reached the entry distance in this scene (the in-run celebration ran).
    bool didSucceed = false;

    // The progress of a run distance toward the entry distance, at most 1 (0 for no positive distance).
    static float Progress(float distance, float distanceToEnter);
    // How long the result holds: 3 s for a run that reached the distance, else 1 s.
    static float HoldSeconds(float progress);

    // As the run sees it: whether it shows in this run (`CanShowSweepstakes`).
    bool CanShow() const override { return CanShowSweepstakes; }
    // The container slides in with the HUD (anchored y 0) and out with it (anchored y 384).
    void ShowUI(float duration) override;
    void HideUI(float duration) override;

    // Posts the run as an entry; after `delay` the bar comes in over half the camera's time, presents the
    // result, holds, hands the end back to the character's last camera rise and leaves.
    void ShowEndAnimation(float delay) override;

    // Added to minus half the canvas height: where the bar presents the result.
    static constexpr float BarCenterOffset = -225.0f;
    static constexpr float BarStartY = -150.0f;
    static constexpr float HiddenY = 384.0f;

    engine::Handle<engine::RectTransform> CanvasRT;
    engine::Handle<engine::RectTransform> Bar;
    engine::Handle<engine::Image> BarFill;
    engine::Handle<engine::Text> DistanceText;
    engine::Handle<engine::RectTransform> YouDidItGameRT;
    engine::Handle<engine::RectTransform> YouDidItEndRT;
    engine::Handle<engine::RectTransform> KeepGoingRT;
    engine::Handle<engine::RectTransform> AlmostThereRT;
    engine::Handle<engine::RectTransform> rt;

private:
    engine::Routine EndAnimation(float delay);
    void Celebrate();
    void PresentResult(float progress, float cameraTime);
};
