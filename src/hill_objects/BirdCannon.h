#pragma once

#include <string>

#include "engine/scene/Component.h"

// The bird cannon that catches the character and shoots it down the hill when the finger is lifted.
class BirdCannon : public engine::Cloneable<BirdCannon> {
public:
    std::string ClassName() const override { return "BirdCannon"; }

    // A shot is armed and fires shortly.
    bool shotArmed = false;

    // Arms the shot, unless the run was paused or resumed in this frame.
    void LaunchWobzel();
};
