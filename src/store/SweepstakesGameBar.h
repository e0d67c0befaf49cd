#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

// The run scene's sweepstakes bar: whether this run enters the daily drawing, and the end-of-run
// animation that shows the run's progress before the camera's last rise. The drawing itself comes with
// the sweepstakes screens; until then no run shows the bar.
class SweepstakesGameBar : public engine::Cloneable<SweepstakesGameBar> {
public:
    void Awake() override;
    std::string ClassName() const override { return "SweepstakesGameBar"; }

    // The bar of the run scene; none elsewhere.
    static engine::Handle<SweepstakesGameBar> instance;

    // Decided when the run starts: whether the bar and the run's entry show in this run.
    bool CanShowSweepstakes = false;

    // After `delay` the bar rises over half the camera's time, holds 1 s, and hands the end back to the
    // character's last camera rise.
    void ShowEndAnimation(float delay);

private:
    engine::Routine EndAnimation(float delay);
};
