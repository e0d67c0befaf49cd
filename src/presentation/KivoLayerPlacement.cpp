/*
 * Derives scale, rotation and point positions from a layer's matrix; the identity matrix gives
 * scale (1, 1), rotation 0 and unmoved points.
 */
#include "presentation/KivoLayerPlacement.h"

#include <cmath>

engine::Vec2 KivoLayerPlacement::Scale() const
{
    return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)};
}

float KivoLayerPlacement::RotationDegrees() const
{
    return 90.0f - std::atan2(d, c) * 57.295776f;
}

engine::Vec2 KivoLayerPlacement::Place(float u, float w) const
{
    return {u * a - w * c, -(u * b - w * d)};
}
