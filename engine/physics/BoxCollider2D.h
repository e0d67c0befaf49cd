#pragma once

#include "engine/physics/Collider2D.h"

namespace engine {

// An axis-aligned box in the object's local space, centred on the offset.
class BoxCollider2D final : public Cloneable<BoxCollider2D, Collider2D> {
public:
    Vec2 size() const { return boxSize; }
    // Full width and height in local units.
    void SetSize(Vec2 value);

    std::vector<ColliderShape> LocalShapes() const override;

private:
    Vec2 boxSize{1.0f, 1.0f};
};

} // namespace engine
