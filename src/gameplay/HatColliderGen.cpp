/*
 * Destroys the component itself on start, not the object holding it.
 */
#include "gameplay/HatColliderGen.h"

#include "engine/scene/Engine.h"

void HatColliderGen::Start()
{
    engine::Engine::Current().Destroy(this);
}
