#pragma once

#include <string>

#include "engine/scene/Component.h"

// A creature whose eyes pop out when the character touches it. Its bounce and eyes arrive with the
// creature itself; the count is kept.
class EyeballDude : public engine::Cloneable<EyeballDude> {
public:
    std::string ClassName() const override { return "EyeballDude"; }
    // Times it was set off.
    int triggers = 0;
    // Once until it re-arms: bounces the character, plays its clip and throws its eyes.
    void Trigger();
};
