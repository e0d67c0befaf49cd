#pragma once

#include <string>

#include "engine/scene/Component.h"

// A bike the character rides: the starter bike the run begins on, or a golden bike found on the hill.
// The character pedals it with taps, keeps its pedalling figure in step with its speed and fires its
// booster shortly before the slope starts. Every bike has a child "Seat" where the character sits.
class Bike : public engine::Cloneable<Bike> {
public:
    std::string ClassName() const override { return "Bike"; }
    // The starter bike's rider counts as riding a bike from the start.
    void Start() override;

    // The bike the run starts on.
    bool starterBike = false;
    // The pedalling figure rests; the character sets it when it stops moving, a tap clears it.
    bool isIdle = false;
    // The bike can still pick the character up.
    bool canAttach = true;

    // One pedal stroke (a tap); only the starter bike reacts.
    void Propel();
    // Switches the pedalling figure's arm and leg layers on.
    void ShowAnims();
    // Plays the arm and leg clips unless they already play.
    void PlayAnims();
    // Sets the clip rate of the frame, arm and leg animators from a per-frame speed (world units).
    void SetFrameRate(float fps);
    // Fires the fitted booster once; nothing without a booster or when it already fired.
    void StartRocket();
    // Switches the pedalling figure's layers off, and stops their clips (the rider left).
    void HideAnims();
    void StopAnims();
};
