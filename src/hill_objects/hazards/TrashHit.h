#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
class Collision2D;
}

// The hill trash can's sensor, on a child of the can: a touch by the character, a rescue creature, the
// slug or a monster truck bursts the can of its parent.
class TrashHit : public engine::Cloneable<TrashHit> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Whether a touching object bursts the can.
    static bool Bursts(const engine::GameObject& other);
};
