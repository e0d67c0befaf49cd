#include "hill_objects/RescueShark.h"

// The flop's jump and the launch at the last flop arrive with the shark itself; the count is kept.
void RescueShark::Flop()
{
    ++flops;
}
