/*
 * Connects two bodies with a Box2D distance joint that acts as a spring when the frequency is
 * above zero and as a rigid rod at zero. Setters store clamped values and push them through Apply,
 * which does nothing until a joint exists.
 */
#include "engine/physics/SpringJoint2D.h"

#include <algorithm>

#include "engine/physics/PhysicsUnits.h"

namespace engine {

using namespace physics_units;

b2Joint* SpringJoint2D::CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                           Vec2 worldConnectedAnchor)
{
    b2DistanceJointDef def;
    def.Initialize(own, other, ToB2(worldAnchor), ToB2(worldConnectedAnchor));
    // Takes the distance between the anchors as the rest length, until SetDistance turns this off.
    if (autoDistance) {
        restLength = def.length;
    }
    def.length = std::max(restLength, b2_linearSlop);
    // Equal limits hold a rod at its length; a spring gets an open range.
    def.minLength = springFrequency > 0.0f ? 0.0f : def.length;
    def.maxLength = springFrequency > 0.0f ? b2_maxFloat : def.length;
    def.collideConnected = enableCollision();
    b2LinearStiffness(def.stiffness, def.damping, springFrequency, springDamping, own, other);
    return world.CreateJoint(&def);
}

void SpringJoint2D::Apply()
{
    auto* j = static_cast<b2DistanceJoint*>(joint);
    if (!j) {
        return;
    }
    float stiffness = 0.0f;
    float damping = 0.0f;
    // Worked out again because stiffness depends on both bodies' masses.
    b2LinearStiffness(stiffness, damping, springFrequency, springDamping, j->GetBodyA(), j->GetBodyB());
    j->SetLength(std::max(restLength, b2_linearSlop));
    j->SetMinLength(springFrequency > 0.0f ? 0.0f : j->GetLength());
    j->SetMaxLength(springFrequency > 0.0f ? b2_maxFloat : j->GetLength());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    // Sleeping bodies would not react to the new settings.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void SpringJoint2D::SetDistance(float value)
{
    restLength = std::max(0.0f, value);
    autoDistance = false;
    Apply();
}

void SpringJoint2D::SetFrequency(float value)
{
    springFrequency = std::max(0.0f, value);
    Apply();
}

void SpringJoint2D::SetDampingRatio(float value)
{
    springDamping = std::max(0.0f, value);
    Apply();
}

} // namespace engine
