#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "gameplay/Ride.h"
#include "gameplay/Rider.h"

// A sticky meteorite the character's catch sticks it to ("MeteoriteSticky"): a hold without a joint of
// its own (the catch stops the character's body). A swipe may boost off it; letting go frees it.
class MeteoriteSticky : public engine::Cloneable<MeteoriteSticky>, public Ride {
public:
    // As a ride: a hold.
    bool Seats() const override { return false; }
    void Board(Rider& rider, engine::Transform* seat) override
    {
        (void)seat;
        rider.SetHeld(true);
        rider.SetRiding(Rider::Riding::None);
    }
    void Leave(Rider& rider) override { rider.LetGoHold(); }
    bool AllowsSwipe() const override { return true; }
};
