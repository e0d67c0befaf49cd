/*
 * Holds the matrix rule for points and the change checks that let renderers skip unchanged frames.
 */
#include "presentation/kivo/KivoLayerPlacement.h"

#include "engine/scene/Transform.h"

engine::Vec2 KivoLayerPlacement::Place(float u, float w) const
{
    // With a = d = 0, b = 1 and c = -1, point (1, 0) lands on (0, -1). Position is not added here;
    // PlaceObject applies it.
    return {u * a - w * c, -(u * b - w * d)};
}

void KivoLayerState::SetOffset(engine::Vec2 value)
{
    if (value != offset) {
        offset = value;
        offsetChanged = true;
    }
}

bool KivoLayerState::TakePlacement(const KivoLayerPlacement& next, bool forced)
{
    if (!forced && !offsetChanged && next == placement) {
        return false;
    }
    offsetChanged = false;
    placement = next;
    return true;
}

bool KivoLayerState::TakeAlpha(float value)
{
    if (value == alpha) {
        return false;
    }
    alpha = value;
    return true;
}

void KivoLayerState::PlaceObject(engine::Transform& object) const
{
    object.SetLocalPosition(engine::Vec3(placement.x, -placement.y, object.localPosition().z));
}
