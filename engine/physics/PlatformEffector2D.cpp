/*
 * Decides whether a one-way platform stops a collider by comparing the direction of the contact
 * normal with the arc around the platform's turned up direction. Stops first lets the layer mask
 * exempt a collider, then hands the transform's z angle to IsSolidFrom.
 */
#include "engine/physics/PlatformEffector2D.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

bool PlatformEffector2D::IsSolidFrom(Vec2 normal, float platformAngle, float arc, float offset)
{
    // A zero normal has no direction to compare, so the contact stays solid.
    if (normal.SqrLength() <= 0.0f) {
        return true;
    }
    // With arc 180 and no turning the centre is 90 degrees: normal (1, 0) is 90 away and still
    // solid, (0, -1) is 180 away and passes.
    const float surfaceDirection = 90.0f + platformAngle + offset;
    const float normalDirection = Atan2Deg(normal.y, normal.x);
    // A hair of tolerance so a contact exactly on the arc's edge counts as solid.
    return std::fabs(DeltaAngle(surfaceDirection, normalDirection)) <= arc * 0.5f + 1e-3f;
}

bool PlatformEffector2D::Stops(Vec2 normal, int otherLayer) const
{
    // The range test guards the shift; layers outside 0..31 count as not in the mask and are
    // stopped.
    if (useColliderMask && (otherLayer < 0 || otherLayer >= 32 || (colliderMask & (1u << otherLayer)) == 0)) {
        return true;
    }
    const float angle = transform() ? transform()->eulerAngles().z : 0.0f;
    return IsSolidFrom(normal, angle, surfaceArc, rotationalOffset);
}

} // namespace engine
