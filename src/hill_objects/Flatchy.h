#pragma once

#include <string>

#include "engine/scene/Component.h"

// The flat flying creature the character can ride; taps make it flap.
class Flatchy : public engine::Cloneable<Flatchy> {
public:
    std::string ClassName() const override { return "Flatchy"; }

    // One flap; `tapFlap` is set for a flap the player tapped for.
    void Flap(bool tapFlap);
};
