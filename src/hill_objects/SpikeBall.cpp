/*
 * Gives the ball one random size, equal on all axes, when it starts.
 */
#include "hill_objects/SpikeBall.h"

#include "engine/base/Random.h"
#include "engine/scene/Transform.h"

void SpikeBall::Start()
{
    const float scale = engine::Random::Range(minScale, maxScale);
    transform()->SetLocalScale({scale, scale, scale});
}
