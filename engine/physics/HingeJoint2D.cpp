#include "engine/physics/HingeJoint2D.h"

#include "engine/physics/PhysicsUnits.h"

namespace engine {

using namespace physics_units;

b2Joint* HingeJoint2D::CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                          Vec2 worldConnectedAnchor)
{
    b2RevoluteJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(ToB2(worldAnchor));
    def.localAnchorB = other->GetLocalPoint(ToB2(worldConnectedAnchor));
    def.referenceAngle = other->GetAngle() - own->GetAngle();
    def.collideConnected = enableCollision();
    def.enableMotor = motorOn;
    def.motorSpeed = ToRadians(motorSettings.motorSpeed);
    def.maxMotorTorque = motorSettings.maxMotorTorque;
    def.enableLimit = limitsOn;
    def.lowerAngle = ToRadians(std::min(angleLimits.min, angleLimits.max));
    def.upperAngle = ToRadians(std::max(angleLimits.min, angleLimits.max));
    return world.CreateJoint(&def);
}

void HingeJoint2D::Apply()
{
    auto* j = static_cast<b2RevoluteJoint*>(joint);
    if (!j) {
        return;
    }
    j->EnableMotor(motorOn);
    j->SetMotorSpeed(ToRadians(motorSettings.motorSpeed));
    j->SetMaxMotorTorque(motorSettings.maxMotorTorque);
    j->EnableLimit(limitsOn);
    j->SetLimits(ToRadians(std::min(angleLimits.min, angleLimits.max)),
                 ToRadians(std::max(angleLimits.min, angleLimits.max)));
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void HingeJoint2D::SetUseMotor(bool value)
{
    motorOn = value;
    Apply();
}

void HingeJoint2D::SetMotor(JointMotor2D value)
{
    motorSettings = value;
    Apply();
}

void HingeJoint2D::SetUseLimits(bool value)
{
    limitsOn = value;
    Apply();
}

void HingeJoint2D::SetLimits(JointAngleLimits2D value)
{
    angleLimits = value;
    Apply();
}

float HingeJoint2D::jointAngle() const
{
    const auto* j = static_cast<const b2RevoluteJoint*>(joint);
    return j ? ToDegrees(j->GetJointAngle()) : 0.0f;
}

float HingeJoint2D::jointSpeed() const
{
    const auto* j = static_cast<const b2RevoluteJoint*>(joint);
    return j ? ToDegrees(j->GetJointSpeed()) : 0.0f;
}

} // namespace engine
