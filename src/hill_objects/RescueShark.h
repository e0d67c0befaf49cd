#pragma once

#include <string>

#include "engine/scene/Component.h"

// The rescue shark of the continue offer; taps make it flop down the hill.
class RescueShark : public engine::Cloneable<RescueShark> {
public:
    std::string ClassName() const override { return "RescueShark"; }

    // Flops made so far.
    int flops = 0;

    // One flop.
    void Flop();
    // The shark goes; the rider was let go before.
    void Explode();
};
