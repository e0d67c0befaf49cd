#pragma once

#include <string>

#include "engine/scene/Component.h"

// The eye on a stick ("EyeStick_Eye"); a boost nearby or the character's touch sets it off.
class EyeStickEye : public engine::Cloneable<EyeStickEye> {
public:
    std::string ClassName() const override { return "EyeStickEye"; }

    // Times it was set off.
    int triggers = 0;

    // Sets the eye off, with or without its sound.
    void Trigger(bool playSound);
};
