#pragma once

#include <string>

#include "engine/scene/Component.h"

// The cosmetic effect of a bean boost: the particle effect and trail of the fart effect the player
// has equipped. One sits on the character, which selects the effect when the run starts and starts,
// steers and stops it at every boost; another on the store's preview figure, in demo mode.
class SpecialFartControl : public engine::Cloneable<SpecialFartControl> {
public:
    std::string ClassName() const override { return "SpecialFartControl"; }

    // The effect id to show ("fart-flames", ...; "none" or empty shows nothing).
    std::string selectedFart;
    // Alter created effects for the standing preview figure.
    bool demoMode = false;

    // Starts the selected effect; nothing while one runs.
    void Fart();
    // Adapts the running effect to the current velocity.
    void CheckFart();
    // Ends the running effect with a short fade.
    void StopFart();
    // Stops the scream played last.
    void StopLastScreamSFX();
    // A particle effect or trail of the last boost still runs.
    bool HasRunningEffect() const { return false; }
    // The selected effect has a particle or trail template (else the character shows its own puffs).
    bool HasEffectTemplate() const { return false; }
};
