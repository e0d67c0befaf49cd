#pragma once

#include <string>

#include "engine/scene/Component.h"

// The eye stick of hill 2 ("EyeStick", "EyeStick_Stump"): a stick with eyes the character knocks down.
// The hill never parks one; it deletes it once it is out of the hill's bounds. Its eyes carry their own
// behaviour.
class EyeStick : public engine::Cloneable<EyeStick> {
public:
    std::string ClassName() const override { return "EyeStick"; }
};
