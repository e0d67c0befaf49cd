/*
 * Measures how far things are from the character while ignoring depth: points (0, 0, 5) and (3, 4,
 * 0) are 5 apart. Without a character the result is the largest float, so a "near enough" test
 * fails.
 */
#include "hill_objects/creatures/GroundDistance.h"

#include <cmath>
#include <limits>

#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"

float GroundDistance::ToCharacter(const engine::Transform& t)
{
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr) {
        return std::numeric_limits<float>::max();
    }
    return Planar(t.position(), wobzel->Self().transform()->position());
}

float GroundDistance::Planar(engine::Vec3 a, engine::Vec3 b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}
