#pragma once

#include "engine/scene/EngineService.h"

class Rider;
class RunCharacter;
class RunHill;

// What a hill object needs of the run it lives in: whether the run is paused, the character (as the
// hill's objects see it, and as the `Rider` its rides carry). The run publishes these the way it always
// has (the character's `instance`, the run manager's pause); hill objects read them here, from the engine
// their object lives in, and never reach for the run's classes themselves. A test of a hill object
// builds a small world, sets the rider and the pause here and needs no run scene.
class RunContext : public engine::EngineService {
public:
    // The context of the running engine (made on first use).
    static RunContext& Current();

    // True while the run is paused, or while a test holds the pause.
    bool IsPaused() const;
    // True while paused or within a moment of a pause's end (the run manager's rule).
    bool IsRecentlyPaused() const;
    // The run's character; nullptr outside a run.
    RunCharacter* Character() const;
    // What the rides carry: the rider a test set, else the run's character; nullptr when neither.
    Rider* CurrentRider() const;
    // The run's hill; nullptr outside a run.
    RunHill* Hill() const;
    // The run's music (the hill's own track).
    void PlayGameMusic() const;
    // The run's measured frame rate (frames a second, averaged); 0 before its first timed frame and
    // outside a run.
    float FrameRateAverage() const;

    // A small world's own rider in place of the run's (nullptr: the run's again). Not owned: it must
    // outlive its use here.
    void SetRider(Rider* rider) { testRider = rider; }
    // Holds the pause (on top of the run's own).
    void SetPaused(bool paused) { heldPause = paused; }

private:
    Rider* testRider = nullptr;
    bool heldPause = false;
};
