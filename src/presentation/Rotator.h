#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

// Spins its object about its own axes at a steady rate.
class Rotator : public engine::Cloneable<Rotator> {
public:
    // Turns by rotationAxis * degreesPerSecond * frame time.
    void Update() override;

    float degreesPerSecond = 180.0f;
    engine::Vec3 rotationAxis{0.0f, 0.0f, 1.0f};
};
