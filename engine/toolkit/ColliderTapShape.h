#pragma once

#include "engine/toolkit/TapShape.h"

namespace engine {

class Collider2D;

// Lets a physics collider take touches: it is enabled when the collider is enabled on an active object,
// and a point hits it when it lies inside one of the collider's solid shapes (boxes, circles, polygons;
// edge lines have no inside) at the object's current pose. The pose is read from the transform, not
// from the physics world, so a button moved this frame or a world that has not stepped yet still hits
// where the button is drawn.
class ColliderTapShape : public TapShape {
public:
    explicit ColliderTapShape(const Collider2D& collider) : target(collider) {}

    bool TapEnabled() const override;
    bool ContainsWorldPoint(Vec2 world) const override;

private:
    const Collider2D& target;
};

} // namespace engine
