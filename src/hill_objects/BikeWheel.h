#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace engine {
struct Collision2D;
}

// A wheel of the starter bike: rolling onto a start piece (a ramp, a stump, ...) tells the character,
// which decides whether the run is launched.
class BikeWheel : public engine::Cloneable<BikeWheel> {
public:
    std::string ClassName() const override { return "BikeWheel"; }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The pieces at the start of the hill that the bike reacts to.
    static bool IsStartPiece(const std::string& name);
};
