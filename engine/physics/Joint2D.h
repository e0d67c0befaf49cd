#pragma once

#include "engine/base/Math.h"
#include "engine/scene/Component.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Rigidbody2D;

// Base of the 2D joints. A joint ties the rigidbody on its own object to a connected rigidbody,
// or to the world when none is set. Its settings are kept: disabling destroys the physics joint,
// enabling builds it again. If the connected body is destroyed the joint goes inert.
// Angles and angular speeds are degrees; they measure the connected body relative to this one.
class Joint2D : public Component {
public:
    Joint2D() = default;
    Joint2D(const Joint2D& other);
    ~Joint2D() override;

    void OnEnable() override;
    void OnDisable() override;

    Rigidbody2D* connectedBody() const { return connected.Get(); }
    // nullptr ties the joint to the world. Rebuilds the joint.
    void SetConnectedBody(Rigidbody2D* body);
    // Anchor in this object's local space.
    Vec2 anchor() const { return ownAnchor; }
    void SetAnchor(Vec2 value);
    // Anchor in the connected body's local space (world space when tied to the world).
    Vec2 connectedAnchor() const { return otherAnchor; }
    void SetConnectedAnchor(Vec2 value);
    // When on, the connected anchor is placed under the anchor each time the joint is built.
    bool autoConfigureConnectedAnchor() const { return autoAnchor; }
    void SetAutoConfigureConnectedAnchor(bool value) { autoAnchor = value; }
    // Whether the two joined bodies collide with each other.
    bool enableCollision() const { return collideConnected; }
    void SetEnableCollision(bool value);
    // The rigidbody on this object.
    Rigidbody2D* attachedRigidbody() const;
    // True while the physics joint exists.
    bool isBuilt() const { return joint != nullptr; }

    // Physics-world internals.
    // Builds the joint when enabled and both bodies exist; true when it exists afterwards.
    bool TryBuild();
    void DestroyJoint();
    // The world destroyed the physics joint with one of its bodies.
    void OnJointLost() { joint = nullptr; }
    b2Joint* physicsJoint() const { return joint; }

protected:
    // Creates the physics joint between own (this object's body) and other (connected or ground),
    // with the anchors already in world space.
    virtual b2Joint* CreatePhysicsJoint(b2World& world, b2Body* own, b2Body* other, Vec2 worldAnchor,
                                        Vec2 worldConnectedAnchor) = 0;
    // Destroys and builds the joint again with the current settings.
    void Rebuild();

    b2Joint* joint = nullptr;

private:
    Handle<Rigidbody2D> connected;
    bool hadConnectedBody = false;
    Vec2 ownAnchor;
    Vec2 otherAnchor;
    bool autoAnchor = true;
    bool collideConnected = false;
    bool registered = false;
};

} // namespace engine
