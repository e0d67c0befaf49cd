#pragma once

#include <string>

#include "engine/scene/Component.h"

// The magnet on a ride's seat that pulls the held body. Its object carries a circle collider whose
// radius is the magnet's reach.
class RigidbodyMagnet : public engine::Cloneable<RigidbodyMagnet> {
public:
    std::string ClassName() const override { return "RigidbodyMagnet"; }
    // How hard it pulls the held body.
    float magnetForce = 0.0f;
};
