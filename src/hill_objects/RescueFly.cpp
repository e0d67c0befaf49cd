#include "hill_objects/RescueFly.h"

// The boost's forces and sounds arrive with the ride itself; the flag is kept.

void RescueFly::Propel()
{
    isBoosting = true;
}

void RescueFly::Stop()
{
    isBoosting = false;
}
