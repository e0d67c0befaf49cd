#pragma once

#include <string>

#include "engine/scene/Component.h"

// One half of a broken hamster ball (objects named with "half-ball").
class RescueHamsterShell : public engine::Cloneable<RescueHamsterShell> {
public:
    std::string ClassName() const override { return "RescueHamsterShell"; }
    // True while the character lies inside this half.
    bool shellWobzel = false;
};
