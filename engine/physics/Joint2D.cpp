#include "engine/physics/Joint2D.h"

#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace physics_units;

Joint2D::Joint2D(const Joint2D& other)
    : Component(other), connected(other.connected), hadConnectedBody(other.hadConnectedBody),
      ownAnchor(other.ownAnchor), otherAnchor(other.otherAnchor), autoAnchor(other.autoAnchor),
      collideConnected(other.collideConnected)
{}

Joint2D::~Joint2D()
{
    if (Engine::HasCurrent()) {
        if (PhysicsWorld* world = Engine::Current().FindService<PhysicsWorld>()) {
            if (joint) {
                world->world().DestroyJoint(joint);
                joint = nullptr;
            }
            if (registered) {
                world->RemoveJoint(*this);
            }
        }
    }
}

void Joint2D::OnEnable()
{
    PhysicsWorld& world = PhysicsWorld::Get();
    if (!registered) {
        world.AddJoint(*this);
        registered = true;
    }
    world.RunOrDefer([h = Handle<Joint2D>(this)] {
        if (Joint2D* self = h.Get(); self && self->isActiveAndEnabled()) {
            self->TryBuild();
        }
    });
}

void Joint2D::OnDisable()
{
    PhysicsWorld& world = PhysicsWorld::Get();
    if (world.IsStepping()) {
        world.RunOrDefer([h = Handle<Joint2D>(this)] {
            if (Joint2D* self = h.Get(); self && !self->isActiveAndEnabled()) {
                self->DestroyJoint();
            }
        });
    } else {
        DestroyJoint();
    }
    if (registered) {
        world.RemoveJoint(*this);
        registered = false;
    }
}

Rigidbody2D* Joint2D::attachedRigidbody() const
{
    return GetComponent<Rigidbody2D>();
}

void Joint2D::SetConnectedBody(Rigidbody2D* value)
{
    connected = value;
    hadConnectedBody = value != nullptr;
    Rebuild();
}

void Joint2D::SetAnchor(Vec2 value)
{
    ownAnchor = value;
    Rebuild();
}

void Joint2D::SetConnectedAnchor(Vec2 value)
{
    otherAnchor = value;
    autoAnchor = false;
    Rebuild();
}

void Joint2D::SetEnableCollision(bool value)
{
    collideConnected = value;
    Rebuild();
}

void Joint2D::Rebuild()
{
    if (!Engine::HasCurrent() || !isActiveAndEnabled()) {
        return;
    }
    PhysicsWorld::Get().RunOrDefer([h = Handle<Joint2D>(this)] {
        if (Joint2D* self = h.Get()) {
            self->DestroyJoint();
            self->TryBuild();
        }
    });
}

bool Joint2D::TryBuild()
{
    if (joint) {
        return true;
    }
    if (!isActiveAndEnabled()) {
        return false;
    }
    Rigidbody2D* own = attachedRigidbody();
    if (!own || !own->body()) {
        return false;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    b2Body* other = world.groundBody();
    Rigidbody2D* connectedRb = connected.Get();
    if (hadConnectedBody && !connectedRb) {
        return false; // the connected body is gone: the joint stays inert
    }
    if (connectedRb) {
        if (!connectedRb->body() || connectedRb == own) {
            return false;
        }
        other = connectedRb->body();
    }
    const Vec2 worldAnchor = FromB2(own->body()->GetWorldPoint(ToB2(ownAnchor)));
    if (autoAnchor) {
        otherAnchor = FromB2(other->GetLocalPoint(ToB2(worldAnchor)));
    }
    const Vec2 worldConnected = FromB2(other->GetWorldPoint(ToB2(otherAnchor)));
    joint = CreatePhysicsJoint(world.world(), own->body(), other, worldAnchor, worldConnected);
    if (joint) {
        joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
    }
    return joint != nullptr;
}

void Joint2D::DestroyJoint()
{
    if (!joint) {
        return;
    }
    b2Joint* old = joint;
    joint = nullptr;
    PhysicsWorld::Get().world().DestroyJoint(old);
}

} // namespace engine
