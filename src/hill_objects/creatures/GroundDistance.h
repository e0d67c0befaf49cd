#pragma once

#include "engine/base/Math.h"

namespace engine {
class Transform;
}

// Distances of the ground creatures to the character, measured in the hill's plane: the creatures
// stand at depths of their own, which must not push the character out of their reach.
class GroundDistance {
public:
    GroundDistance() = delete;

    // Distance in x and y from `t` to the character; a very large value without a character.
    static float ToCharacter(const engine::Transform& t);
    // Distance in x and y between two points.
    static float Planar(engine::Vec3 a, engine::Vec3 b);
};
