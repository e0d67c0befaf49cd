#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class EdgeCollider2D;
}
class PowerLine;

// The older line design's touch: a body that hits the group's edge collider is pushed away from the
// contact, turned by `forwardAngle`, and the front and back lines shake. Needs an edge collider on its
// object.
class PowerLineGroup : public engine::Cloneable<PowerLineGroup> {
public:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // The push on a touching body (a force), and the degrees it is turned from the contact's direction.
    float force = 0.0f;
    float forwardAngle = 0.0f;
    engine::Handle<PowerLine> frontLine;
    engine::Handle<PowerLine> backLine;
    engine::Handle<engine::EdgeCollider2D> edge;

    // Shakes both lines.
    void Launch();
    // Sets the two lines.
    void SetLines(PowerLine* front, PowerLine* back);
    // Rebuilds the edge collider from the front line: its first point, every even point and its last,
    // relative to the group.
    void SetPoints();
};
