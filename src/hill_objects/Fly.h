#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

// The rescue fly's flight controller, on the fly the character rides. Hazards that hit the fly, or the
// character on it, hand their push to it instead of moving the bodies themselves.
class Fly : public engine::Cloneable<Fly> {
public:
    std::string ClassName() const override { return "Fly"; }

    // A push that reached the fly itself.
    void PunchFly(engine::Vec2 push);
    // A push that reached the character riding the fly.
    void PunchWobzel(engine::Vec2 push);

    // Pushes handed over so far (the flight answers them once it flies on its own).
    int punches = 0;
};
