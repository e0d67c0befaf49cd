#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Component.h"

// A spike hazard on the hill ("Spike", "SpikeFence"). It may carry several looks, children "Spike1"
// to "Spike" + `numSpikes`, of which one shows. The hill switches its hurting collider off when it
// parks the spike and on again when it places it. Its hurt arrives with the spike itself.
class Spike : public engine::Cloneable<Spike> {
public:
    std::string ClassName() const override { return "Spike"; }

    // The hurting collider, or none.
    engine::Handle<engine::Collider2D> spikeCollider;
    // Number of looks among the children.
    int numSpikes = 1;

    // Shows one look drawn at random (when the spike has looks) and switches the hurting collider on.
    void SetRandomSpike();
};
