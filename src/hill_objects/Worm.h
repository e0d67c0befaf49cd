#pragma once

#include <string>

#include "engine/scene/Component.h"

// A worm that pops out of the ground as the character passes. The hill faces it anew each time it
// takes it from its pool. Its pop-up arrives with the worm itself.
class Worm : public engine::Cloneable<Worm> {
public:
    std::string ClassName() const override { return "Worm"; }

    // The worm has popped out.
    bool didSpawn = false;

    // Faces the worm left or right with equal chance and clears `didSpawn`.
    void InitWorm();
};
