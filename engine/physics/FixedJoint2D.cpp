#include "engine/physics/FixedJoint2D.h"

#include "engine/physics/PhysicsUnits.h"

namespace engine {

using namespace physics_units;

b2Joint* FixedJoint2D::CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                          Vec2 /*worldConnectedAnchor*/)
{
    b2WeldJointDef def;
    def.Initialize(own, other, ToB2(worldAnchor));
    def.collideConnected = enableCollision();
    return world.CreateJoint(&def);
}

} // namespace engine
