#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// Silences a ride's or creature's loop sounds while the run is paused. The pause freezes bodies and
// sprite animators but not sounds, so every object with a loop calls `Update` at the top of its
// per-frame step: volume 0 for each of its loops while paused, 1 otherwise.
class LoopMuter {
public:
    LoopMuter() = default;
    // The loops by sound name.
    LoopMuter(std::initializer_list<const char*> names);
    explicit LoopMuter(std::vector<std::string> names) : loops(std::move(names)) {}

    // Sets the loops' volumes by the run's pause and returns true while the run is paused.
    bool Update() const;
    // Sets every loop's volume (where it differs).
    void SetVolume(float volume) const;
    // Stops every loop (the object goes away).
    void StopAll() const;

    const std::vector<std::string>& names() const { return loops; }

private:
    std::vector<std::string> loops;
};
