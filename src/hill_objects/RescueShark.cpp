#include "hill_objects/RescueShark.h"

#include "engine/scene/Engine.h"

// The flop's jump and the launch at the last flop arrive with the shark itself; the count is kept.
void RescueShark::Flop()
{
    ++flops;
}

void RescueShark::Explode()
{
    engine::Engine::Current().Destroy(gameObject());
}
