#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// Welds two bodies together in their pose at the time the joint is built.
class FixedJoint2D final : public Cloneable<FixedJoint2D, Joint2D> {
protected:
    b2Joint* CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                Vec2 worldConnectedAnchor) override;
};

} // namespace engine
