#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "gameplay/HillRides.h"

// A floating spiked ball of hill 2 ("SpikeBall"): its collider (named "SpikeBall") catches the
// character, which the character's own contact handler sticks to it. Each ball has a size of its own,
// drawn once it is placed.
class SpikeBall : public engine::Cloneable<SpikeBall, SpikeBallHold>, public Ride {
public:
    // As a ride: a hold; the caught character is fixed to the ball by a joint.
    bool Seats() const override { return false; }
    void Board(Rider& rider, engine::Transform* seat) override;
    void Leave(Rider& rider) override;
    bool AllowsSwipe() const override { return true; }
    // Draws the ball's size.
    void Start() override;

    // Range of its uniform scale.
    float minScale = 0.6f;
    float maxScale = 1.3f;
};
