#pragma once

#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "gameplay/HillHazards.h"

// A ground spike of the hill ("Spike" on hill 1, "SpikeFence" on hill 2): its trigger collider (named
// as the object) impales a falling character through the character's own trigger handler. It shows
// one of its looks, the children "Spike1" to "Spike" + `numSpikes`, drawn anew each time the hill
// places it from its pool. A parked spike whose look pieces were destroyed removes itself instead of
// waiting in the pool.
class Spike : public engine::Cloneable<Spike, SpikeHazard> {
public:
    // Takes its collider and renderers and shows a look.
    void Awake() override;
    // Parked without all its look pieces: destroys itself.
    void OnDisable() override;

    // The impaling collider, or none.
    engine::Handle<engine::Collider2D> spikeCollider;
    engine::Collider2D* SpikeCollider() const override { return spikeCollider.Get(); }
    // Number of looks among the children.
    int numSpikes = 3;
    // The renderers of its children, taken when it was created.
    std::vector<engine::Handle<engine::Renderer>> rendList;

    // Shows one look drawn at random (when the spike has looks) and switches the collider on.
    void SetRandomSpike() override;
    // A renderer taken at creation is gone (or going).
    bool LostLookPieces() const;
};
