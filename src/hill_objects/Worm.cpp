/*
 * Readies a worm for its next appearance by drawing a new facing.
 */
#include "hill_objects/Worm.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/scene/Transform.h"

void Worm::InitWorm()
{
    engine::Vec3 scale = transform()->localScale();
    // Taking the absolute value first drops the facing of the last use: an x scale of -2 becomes 2
    // or -2 with equal chance.
    scale.x = std::fabs(scale.x) * (engine::Random::Value() < 0.5f ? -1.0f : 1.0f);
    transform()->SetLocalScale(scale);
    didSpawn = false;
}
