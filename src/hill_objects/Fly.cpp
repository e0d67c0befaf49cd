/*
 * Counts pushes from both entry points in one total.
 */
#include "hill_objects/Fly.h"

void Fly::PunchFly(engine::Vec2 /*push*/)
{
    ++punches;
}

void Fly::PunchWobzel(engine::Vec2 /*push*/)
{
    ++punches;
}
