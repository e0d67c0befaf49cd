#pragma once

#include <string>

#include "engine/scene/Component.h"

// Turns its object about its own z axis at `speed` degrees per second while isEnabled.
class ConstantRotation : public engine::Cloneable<ConstantRotation> {
public:
    void Update() override;

    // Degrees per second, counter-clockwise.
    float speed = 0.0f;
    bool isEnabled = true;
};
