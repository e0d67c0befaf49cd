#pragma once

#include <string>

#include "engine/scene/Component.h"

// The more-apps panel's spinning loader: turns about the screen's normal every frame.
class QuarvelMoreApps_Loader : public engine::Cloneable<QuarvelMoreApps_Loader> {
public:
    void Update() override;

    // Degrees per second.
    float speed = 500.0f;
    // Counter-clockwise when set, else clockwise.
    bool left = false;
};
