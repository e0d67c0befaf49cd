#pragma once

#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Joint2D.h"

namespace engine {

// Suspension of a wheel: frequency in hertz, damping ratio, and the travel direction in degrees
// in this object's space (90 is its up).
struct JointSuspension2D {
    float frequency = 2.0f;
    float dampingRatio = 0.7f;
    float angle = 90.0f;
};

// Holds a wheel (the connected body) on a sprung axis of this body (the chassis); the wheel turns
// freely or under its motor.
class WheelJoint2D final : public Cloneable<WheelJoint2D, Joint2D> {
public:
    bool useMotor() const { return motorOn; }
    void SetUseMotor(bool value);
    // Motor speed is the wheel's spin relative to the chassis, degrees per second.
    JointMotor2D motor() const { return motorSettings; }
    void SetMotor(JointMotor2D value);
    JointSuspension2D suspension() const { return springSettings; }
    void SetSuspension(JointSuspension2D value);
    // The wheel's spin relative to the chassis, degrees per second (0 when not built).
    float jointSpeed() const;

protected:
    b2Joint* CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                Vec2 worldConnectedAnchor) override;

private:
    void Apply();

    bool motorOn = true;
    JointMotor2D motorSettings;
    JointSuspension2D springSettings;
};

} // namespace engine
