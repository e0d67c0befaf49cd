#pragma once

#include <string>

#include "engine/scene/Component.h"

// Makes its object wobble forever: x and y scale swing to 0.9 and back with different periods, so the
// wobble never repeats in step.
class StarWobble : public engine::Cloneable<StarWobble> {
public:
    void Start() override;

    // Seconds of one swing of y (x swings in 0.75 of it).
    float animTime = 0.5f;
};
