#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class PolygonCollider2D;
}

// Builds a ring-shaped collider from two circles of `NumPoints` sides (a tyre, a hoop): an inner and
// an outer path on its object's polygon collider, made when the object starts.
class DonutCollider2D : public engine::Cloneable<DonutCollider2D> {
public:
    void Start() override;

    // Sets the polygon collider (added when missing) to the two closed paths.
    void CreateCircle();

    // Radii of the hole and of the ring, world units.
    float innerRadius = 1.0f;
    float outerRadius = 1.5f;
    // Sides of each circle.
    int NumPoints = 32;
    // Its polygon collider.
    engine::Handle<engine::PolygonCollider2D> polygonCollider;
};
