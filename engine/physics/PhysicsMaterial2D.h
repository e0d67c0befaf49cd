#pragma once

#include <memory>
#include <string>

namespace engine {

// Surface properties shared by colliders. Create at run time with std::make_shared and assign to
// colliders; a collider re-reads its material when it is assigned again.
class PhysicsMaterial2D {
public:
    PhysicsMaterial2D() = default;
    PhysicsMaterial2D(std::string materialName, float frictionValue, float bouncinessValue)
        : name(std::move(materialName)), friction(frictionValue), bounciness(bouncinessValue)
    {}

    std::string name;
    // Coulomb friction coefficient, usually 0..1.
    float friction = 0.4f;
    // Restitution: 0 keeps nothing of the impact speed, 1 bounces back fully.
    float bounciness = 0.0f;
};

using PhysicsMaterial2DPtr = std::shared_ptr<PhysicsMaterial2D>;

} // namespace engine
