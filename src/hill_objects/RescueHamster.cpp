#include "hill_objects/RescueHamster.h"

// The boost's forces and sounds arrive with the ride itself; the flag is kept.

void RescueHamster::Propel()
{
    isBoosting = true;
}

void RescueHamster::Stop()
{
    isBoosting = false;
}
