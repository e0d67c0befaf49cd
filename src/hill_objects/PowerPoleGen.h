#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider2D;
}

// A group of power poles strung with power lines across the hill. The run object switches the
// lines' collision off for a moment after a rescue or a death-wheel prize, so the character can pass.
// The poles and lines themselves are placed by the hill.
class PowerPoleGen : public engine::Cloneable<PowerPoleGen> {
public:
    std::string ClassName() const override { return "PowerPoleGen"; }

    // The colliders of this group's power lines; lines destroyed since are skipped.
    std::vector<engine::Handle<engine::Collider2D>> powerLines;

    // Switches the collision of every power line of every group in the scene on (true) or off.
    static void SetAllLineCollision(bool state);
};
