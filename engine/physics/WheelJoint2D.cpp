/*
 * Turns the motor and suspension settings into a Box2D wheel joint and pushes later changes into
 * the live one. The setters store their value before calling Apply, which does nothing while no
 * joint exists, so early settings wait for CreatePhysicsJoint. Degrees become radians only where
 * values pass to Box2D.
 */
#include "engine/physics/WheelJoint2D.h"

#include <cmath>

#include "engine/physics/PhysicsUnits.h"

namespace engine {

using namespace physics_units;

b2Joint* WheelJoint2D::CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                          Vec2 worldConnectedAnchor)
{
    b2WheelJointDef def;
    const float axisAngle = ToRadians(springSettings.angle);
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = own->GetLocalPoint(ToB2(worldAnchor));
    def.localAnchorB = other->GetLocalPoint(ToB2(worldConnectedAnchor));
    // A unit vector in the chassis's local space, so the axis turns with it; 90 degrees gives
    // about (0, 1).
    def.localAxisA = b2Vec2(std::cos(axisAngle), std::sin(axisAngle));
    def.collideConnected = enableCollision();
    def.enableMotor = motorOn;
    def.motorSpeed = ToRadians(motorSettings.motorSpeed);
    def.maxMotorTorque = motorSettings.maxMotorTorque;
    b2LinearStiffness(def.stiffness, def.damping, springSettings.frequency, springSettings.dampingRatio, own,
                      other);
    return world.CreateJoint(&def);
}

void WheelJoint2D::Apply()
{
    auto* j = static_cast<b2WheelJoint*>(joint);
    if (!j) {
        return;
    }
    j->EnableMotor(motorOn);
    j->SetMotorSpeed(ToRadians(motorSettings.motorSpeed));
    j->SetMaxMotorTorque(motorSettings.maxMotorTorque);
    float stiffness = 0.0f;
    float damping = 0.0f;
    b2LinearStiffness(stiffness, damping, springSettings.frequency, springSettings.dampingRatio,
                      j->GetBodyA(), j->GetBodyB());
    j->SetStiffness(stiffness);
    j->SetDamping(damping);
    // Setting stiffness or damping does not wake a Box2D body, so a sleeping pair would ignore the
    // new spring.
    j->GetBodyA()->SetAwake(true);
    j->GetBodyB()->SetAwake(true);
}

void WheelJoint2D::SetUseMotor(bool value)
{
    motorOn = value;
    Apply();
}

void WheelJoint2D::SetMotor(JointMotor2D value)
{
    motorSettings = value;
    Apply();
}

void WheelJoint2D::SetSuspension(JointSuspension2D value)
{
    // Compared before the overwrite. b2WheelJoint cannot change its axis once created, so a new
    // angle needs a rebuild, while the spring values can change in place.
    const bool axisChanged = value.angle != springSettings.angle;
    springSettings = value;
    if (axisChanged) {
        Rebuild();
    } else {
        Apply();
    }
}

float WheelJoint2D::jointSpeed() const
{
    const auto* j = static_cast<const b2WheelJoint*>(joint);
    return j ? ToDegrees(j->GetJointAngularSpeed()) : 0.0f;
}

} // namespace engine
