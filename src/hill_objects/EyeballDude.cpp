/*
 * Counts how often the creature is set off, without any limit.
 */
#include "hill_objects/EyeballDude.h"

void EyeballDude::Trigger()
{
    ++triggers;
}
