#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

// The run scene's sweepstakes bar: whether this run enters the daily drawing, and the end-of-run
// animation that shows the run's progress before the camera's last rise. Only a signed-up, eligible player
// who is neither entered nor a winner gets it; the run's end posts the distance as an entry.
class SweepstakesGameBar : public engine::Cloneable<SweepstakesGameBar> {
public:
    void Awake() override;
    // Decides once for the scene whether the bar takes part.
    void Start() override;
    // Follows the run's progress toward the entry distance.
    void Update() override;
    std::string ClassName() const override { return "SweepstakesGameBar"; }

    // The bar of the run scene; none elsewhere.
    static engine::Handle<SweepstakesGameBar> instance;

    // Decided when the run starts: whether the bar and the run's entry show in this run.
    bool CanShowSweepstakes = false;
    // The run's progress toward the entry distance, 0 to 1.
    float percentage = 0.0f;
    // The run distance reached the entry distance in this scene.
    bool didSucceed = false;

    // The progress of a run distance toward the entry distance, at most 1 (0 for no positive distance).
    static float Progress(float distance, float distanceToEnter);
    // How long the result holds: 3 s for a run that reached the distance, else 1 s.
    static float HoldSeconds(float progress);

    // Posts the run as an entry; after `delay` the bar comes in over half the camera's time, holds, and
    // hands the end back to the character's last camera rise.
    void ShowEndAnimation(float delay);

private:
    engine::Routine EndAnimation(float delay);
};
