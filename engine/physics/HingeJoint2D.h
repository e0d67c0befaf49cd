#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// Motor of a hinge or wheel: target speed in degrees per second and the torque it may use.
struct JointMotor2D {
    float motorSpeed = 0.0f;
    float maxMotorTorque = 10000.0f;
};

// Angle range of a hinge in degrees, relative to the pose at build time.
struct JointAngleLimits2D {
    float min = 0.0f;
    float max = 359.0f;
};

// Lets two bodies turn about a shared anchor, with an optional motor and angle limits.
class HingeJoint2D final : public Cloneable<HingeJoint2D, Joint2D> {
public:
    bool useMotor() const { return motorOn; }
    // Switching the motor off keeps its speed and torque for later.
    void SetUseMotor(bool value);
    JointMotor2D motor() const { return motorSettings; }
    void SetMotor(JointMotor2D value);
    bool useLimits() const { return limitsOn; }
    void SetUseLimits(bool value);
    JointAngleLimits2D limits() const { return angleLimits; }
    void SetLimits(JointAngleLimits2D value);
    // Current angle and angular speed of the connected body relative to this one (0 when not built).
    float jointAngle() const;
    float jointSpeed() const;

protected:
    b2Joint* CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                Vec2 worldConnectedAnchor) override;

private:
    void Apply();

    bool motorOn = false;
    JointMotor2D motorSettings;
    bool limitsOn = false;
    JointAngleLimits2D angleLimits;
};

} // namespace engine
