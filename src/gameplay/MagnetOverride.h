#pragma once

#include <string>

#include "engine/scene/Component.h"

// Loosens the magnet that holds a body (the slug's) for a while when a blast hits it, and pushes the
// held body along the blast.
class MagnetOverride : public engine::Cloneable<MagnetOverride> {
public:
    std::string ClassName() const override { return "MagnetOverride"; }

    // A blast of (xVel, yVel) hit the held body.
    void RunOverride(float xVel, float yVel);

    // Blasts received so far (the magnet answers them once it is fitted).
    int overrides = 0;
};
