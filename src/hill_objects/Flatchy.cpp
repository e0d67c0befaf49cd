#include "hill_objects/Flatchy.h"

// The creature's flight arrives with the creature itself.
void Flatchy::Flap(bool /*tapFlap*/) {}
