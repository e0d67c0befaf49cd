#include "hill_objects/RocketShip.h"

// The boost's forces and sounds arrive with the ride itself; the flag is kept.

void RocketShip::Propel()
{
    isBoosting = true;
}

void RocketShip::Stop()
{
    isBoosting = false;
}

// The turn itself arrives with the ship.
void RocketShip::BounceOffLeft() {}
