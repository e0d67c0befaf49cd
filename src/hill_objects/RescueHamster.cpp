#include "hill_objects/RescueHamster.h"

#include "hill_objects/RescueBurst.h"

// The boost's forces and sounds arrive with the ride itself; the flag is kept.

engine::Handle<RescueHamster> RescueHamster::instance;

void RescueHamster::Awake()
{
    instance = this;
}

void RescueHamster::Propel()
{
    isBoosting = true;
}

void RescueHamster::Stop()
{
    isBoosting = false;
}

void RescueHamster::Explode()
{
    if (exploded) {
        return;
    }
    exploded = true;
    RescueBurst::Release(*gameObject());
}
