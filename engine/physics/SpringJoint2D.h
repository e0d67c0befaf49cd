#pragma once

#include "engine/physics/Joint2D.h"

namespace engine {

// Keeps the two anchors at a distance through a spring; a frequency of 0 makes it a rigid rod.
class SpringJoint2D final : public Cloneable<SpringJoint2D, Joint2D> {
public:
    // The connected anchor defaults to the connected body's origin: placing it under the anchor
    // would leave a spring of length zero.
    SpringJoint2D() { SetAutoConfigureConnectedAnchor(false); }

    float distance() const { return restLength; }
    void SetDistance(float value);
    // When on, the distance is taken from the anchors' separation each time the joint is built.
    bool autoConfigureDistance() const { return autoDistance; }
    void SetAutoConfigureDistance(bool value) { autoDistance = value; }
    // Oscillation frequency in hertz and damping ratio (0 none, 1 critical).
    float frequency() const { return springFrequency; }
    void SetFrequency(float value);
    float dampingRatio() const { return springDamping; }
    void SetDampingRatio(float value);

protected:
    b2Joint* CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                Vec2 worldConnectedAnchor) override;

private:
    void Apply();

    float restLength = 1.0f;
    bool autoDistance = true;
    float springFrequency = 1.0f;
    float springDamping = 0.0f;
};

} // namespace engine
