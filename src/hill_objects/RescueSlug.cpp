#include "hill_objects/RescueSlug.h"

#include "hill_objects/RescueBurst.h"

// The boost's forces and sounds arrive with the ride itself; the flag is kept.

engine::Handle<RescueSlug> RescueSlug::instance;

void RescueSlug::Awake()
{
    instance = this;
}

void RescueSlug::Propel()
{
    isBoosting = true;
}

void RescueSlug::Stop()
{
    isBoosting = false;
}

void RescueSlug::Explode()
{
    if (exploded) {
        return;
    }
    exploded = true;
    RescueBurst::Release(*gameObject());
}
