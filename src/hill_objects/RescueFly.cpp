#include "hill_objects/RescueFly.h"

#include "hill_objects/RescueBurst.h"

// The boost's forces and sounds arrive with the ride itself; the flag is kept.

void RescueFly::Propel()
{
    isBoosting = true;
}

void RescueFly::Stop()
{
    isBoosting = false;
}

void RescueFly::Explode()
{
    if (exploded) {
        return;
    }
    exploded = true;
    RescueBurst::Release(*gameObject());
}
