#pragma once

#include <string>

#include "engine/scene/Component.h"

// A spiked ball on the hill that catches the character and holds it by a fixed joint. Its swing and
// release arrive with the ball itself.
class SpikeBall : public engine::Cloneable<SpikeBall> {
public:
    std::string ClassName() const override { return "SpikeBall"; }
};
