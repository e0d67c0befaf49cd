#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "gameplay/HillRides.h"

namespace engine {
class Collider2D;
}

// One half of a broken hamster ball (objects named with "half-ball"). Its trigger tells whether the
// character lies inside it, which a run ending in the shell turns into an achievement. Inactive inside
// the ball until the ball explodes; then it falls free and stays on the hill.
class RescueHamsterShell : public engine::Cloneable<RescueHamsterShell, HamsterShellHalf> {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // True while the character lies inside this half.
    // Kept: an operation callers may use, though nothing calls it yet.
    bool WobzelInShell() const { return shellWobzel; }
    bool HoldsCharacter() const override { return shellWobzel; }

    // True while the character lies inside this half.
    bool shellWobzel = false;
};
