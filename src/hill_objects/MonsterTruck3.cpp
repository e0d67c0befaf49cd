/*
 * Remembers the pedals as two independent flags; both can be set.
 */
#include "hill_objects/MonsterTruck3.h"

void MonsterTruck3::Brake(bool isBraking)
{
    braking = isBraking;
}

void MonsterTruck3::Propel()
{
    propelling = true;
}

void MonsterTruck3::Stop()
{
    propelling = false;
}
