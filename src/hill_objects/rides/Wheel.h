#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
}

// A wheel of a bike, a contact sensor on the wheel's own object ("Wheel-Front" or "Wheel-Back"): rolling
// onto a start ramp hands the ramp's name to the character's launch check, and the back wheel's touch of
// the ground ("Chunk") asks for the ride tutorial. The bike reads `crikTrigger` for its bumpy wheels.
class Wheel : public engine::Cloneable<Wheel> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The hop of the current wheel turn has been applied.
    bool crikTrigger = false;

    // The start ramps a wheel reports by name.
    static bool IsStartRamp(const std::string& name);
};
