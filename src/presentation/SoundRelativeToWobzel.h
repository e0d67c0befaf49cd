#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

// A looping sound whose volume follows the distance between its object and the character: full
// within maxSoundDistance, silent from minSoundDistance on, linear in between. Objects with the same
// sound name share one source, so the last one updated in a frame sets the volume. Set on hill-object
// templates (engines, buzzing creatures).
class SoundRelativeToWobzel : public engine::Cloneable<SoundRelativeToWobzel> {
public:
    // Starts the sound when playOnStart is set.
    void Start() override;
    // Sets the volume from the distance, unless the run is paused.
    void Update() override;
    // Stops the sound (for every object sharing its name).
    void OnDestroy() override;

    // Starts the sound: a loop on the shared source, or a one-shot when loopSound is off.
    void PlaySound();
    void StopSound();

    std::string soundName;
    bool loopSound = true;
    // Distance at and beyond which the volume is 0.
    float minSoundDistance = 10.0f;
    // Distance within which the volume is 1.
    float maxSoundDistance = 1.0f;
    bool playOnStart = true;

    // Last computed distance and volume, for inspection.
    float distance = 0.0f;
    float volume = 0.0f;

    // The character's world position, none without a character; wired by the gameplay.
    static std::function<std::optional<engine::Vec3>()> wobzelPosition;
    // True while the run is paused; wired by the run object. Unset: never paused.
    static std::function<bool()> isPaused;
};
