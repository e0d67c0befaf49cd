#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "gameplay/Ride.h"

// The swinging hook under a cloud ("Hook", a child of the "CloudHook" template): a hold. The character's
// catch hangs it on the hook by a hinge; while it hangs its spin and speed are kept in bounds, and
// letting go hides the hook's split half again and shows the hook whole.
class Hook : public engine::Cloneable<Hook>, public Ride {
public:
    // The fastest spin (degrees per second) and speed (units per second) of a hanging character.
    static constexpr float maxSpin = 270.0f;
    static constexpr float maxSpeed = 20.0f;

    // As a ride: a hold the character hangs from.
    bool Seats() const override { return false; }
    void Board(Rider& rider, engine::Transform* seat) override;
    bool Ridden(Rider& rider) override;
    void Leave(Rider& rider) override;
    bool AllowsSwipe() const override { return true; }
};
