#pragma once

// Private to the physics module: the only place where API units meet the physics engine's.
// The API speaks world units, seconds and degrees (deg/s for angular speeds); the physics engine
// works in radians. One world unit is one physics-engine metre.

#include <box2d/box2d.h>

#include "engine/base/Math.h"

namespace engine::physics_units {

inline float ToRadians(float degrees)
{
    return degrees * Deg2Rad;
}
inline float ToDegrees(float radians)
{
    return radians * Rad2Deg;
}
inline b2Vec2 ToB2(Vec2 v)
{
    return {v.x, v.y};
}
inline Vec2 FromB2(const b2Vec2& v)
{
    return {v.x, v.y};
}
// The body angle (radians, any number of turns) that shows `degrees` and is nearest to `current`:
// teleports keep the turn count, so jointed bodies never flip across 0/360 degrees.
inline float NearestAngle(float current, float degrees)
{
    return current + ToRadians(DeltaAngle(ToDegrees(current), degrees));
}

} // namespace engine::physics_units
