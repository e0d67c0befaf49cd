/*
 * Ties a scene object to a Box2D body. The component's fields hold the settings, and a body, when
 * there is one, is brought in line with them. Enabling creates a body or brings back a parked one;
 * disabling parks it when the object went inactive and destroys it otherwise. Live() hides a
 * parked body, so velocity and pose calls then use the pending velocities and the transform. Work
 * that may not run inside a step goes through RunOrDefer with a handle, and its state is checked
 * again when it runs.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace physics_units;

namespace {

b2BodyType ToB2Type(RigidbodyType2D type)
{
    switch (type) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    // Leaves the switch for the shared return, so a value outside the enum also gives a dynamic
    // body.
    case RigidbodyType2D::Dynamic:
        break;
    }
    return b2_dynamicBody;
}

} // namespace

// Copies settings only. The link, the parked flag, the pending velocities and the damping record
// start at their defaults, because two components holding one b2Body would both destroy it.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Cloneable<Rigidbody2D>(other), type(other.type), bodyMass(other.bodyMass), gravity(other.gravity),
      linearDrag(other.linearDrag), rotationalDrag(other.rotationalDrag), freeze(other.freeze),
      centerOverridden(other.centerOverridden), centerOverride(other.centerOverride)
{}

Rigidbody2D::~Rigidbody2D()
{
    // Normally the body went at OnDisable; this covers a component dropped without it.
    if (link.body && Engine::HasCurrent()) {
        // With no engine or physics world to ask, the body is not destroyed here and only the
        // pointer is dropped.
        if (PhysicsWorld* world = Engine::Current().FindService<PhysicsWorld>()) {
            world->RemoveBodyLink(link);
            world->world().DestroyBody(link.body);
        }
    }
    if (link.body) {
        GameObject::NoteStructureEdit();
    }
    link.body = nullptr;
}

void Rigidbody2D::OnEnable()
{
    // The call may run later, so it holds a handle and looks again: by then the component may be
    // destroyed or disabled.
    PhysicsWorld::Get().RunOrDefer([h = Handle<Rigidbody2D>(this)] {
        Rigidbody2D* self = h.Get();
        if (!self || !self->isActiveAndEnabled()) {
            return;
        }
        // Tested first because a parked component still has link.body set, so the creation branch
        // would skip it.
        if (self->parked) {
            self->Unpark();
        } else if (!self->link.body) {
            self->CreateBody();
        }
    });
}

void Rigidbody2D::OnDisable()
{
    if (!link.body || parked) {
        return;
    }
    // A deactivated object (a pool parking it) keeps its body for the next activation; a disabled
    // component lets it go.
    auto leave = [](Rigidbody2D& self) {
        if (self.gameObject()->activeInHierarchy()) {
            self.DestroyBody();
        } else {
            self.Park();
        }
    };
    PhysicsWorld& world = PhysicsWorld::Get();
    if (world.IsStepping()) {
        // Never happens from game code (nothing runs inside the step), but stay safe.
        world.RunOrDefer([h = Handle<Rigidbody2D>(this), leave] {
            // The component may have been enabled again, or already parked, before this deferred
            // call gets its turn.
            if (Rigidbody2D* self = h.Get(); self && !self->isActiveAndEnabled() && !self->parked) {
                leave(*self);
            }
        });
        return;
    }
    leave(*this);
}

void Rigidbody2D::Park()
{
    PhysicsWorld& world = PhysicsWorld::Get();
    b2Body* b = link.body;
    // Joints on it go now and are built again from the pose it has when it comes back.
    for (b2JointEdge* edge = b->GetJointList(); edge != nullptr;) {
        // Read before the joint goes, since the edge is stored inside the joint and is freed with
        // it.
        b2JointEdge* next = edge->next;
        if (auto* j = reinterpret_cast<Joint2D*>(edge->joint->GetUserData().pointer)) {
            j->DestroyJoint();
        }
        edge = next;
    }
    // Cleared before the body is parked, so a velocity set from here on lands in the pending
    // fields and survives until Unpark.
    pendingSet = false;
    pendingVelocity = {};
    pendingAngularVelocity = 0.0f;
    // Set before the body is disabled, so code reached through the ending contacts already sees no
    // live body.
    parked = true;
    b->SetEnabled(false); // its touches end here; exits go to the objects still active
    world.DispatchPending();
}

void Rigidbody2D::Unpark()
{
    PhysicsWorld& world = PhysicsWorld::Get();
    b2Body* b = link.body;
    Transform* t = transform();
    // Putting it to sleep drops the velocities and forces of its earlier life.
    b->SetAwake(false);
    // Keeps the turn count: a body left at 730 degrees whose transform now shows 5 is placed at
    // 725, not 5.
    b->SetTransform(ToB2(t->position().xy()), NearestAngle(b->GetAngle(), t->eulerAngles().z));
    link.stamp = t->ChangeStamp();
    parked = false;
    b->SetEnabled(true);
    // Must follow the SetAwake(false) above, which would zero these velocities again.
    if (pendingSet) {
        b->SetLinearVelocity(ToB2(pendingVelocity));
        b->SetAngularVelocity(ToRadians(pendingAngularVelocity));
    }
    pendingSet = false;
    pendingVelocity = {};
    pendingAngularVelocity = 0.0f;
    b->SetAwake(true);
    // Drag or constraints may have changed while it was out.
    world.NoteBodyPending(link);
    world.EnsureJoints();
}

void Rigidbody2D::CreateBody()
{
    damping = {}; // a new body may reuse an old one's address
    PhysicsWorld& world = PhysicsWorld::Get();
    Transform* t = transform();
    b2BodyDef def;
    def.type = ToB2Type(type);
    def.position = ToB2(t->position().xy());
    def.angle = ToRadians(t->eulerAngles().z);
    def.gravityScale = gravity;
    def.fixedRotation = freezeRotation();
    // Used whether or not pendingSet is true, because DestroyBody saves the old body's velocities
    // here without setting that flag.
    def.linearVelocity = ToB2(pendingVelocity);
    def.angularVelocity = ToRadians(pendingAngularVelocity);
    pendingSet = false;
    link.object = gameObject();
    link.rigidbody = this;
    link.ownerCollider = nullptr;
    link.stamp = t->ChangeStamp();
    // Box2D keeps this raw pointer to the member, so the component must stay at its address for as
    // long as the body lives.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&link);
    link.body = world.world().CreateBody(&def);
    GameObject::NoteStructureEdit();
    world.AddBodyLink(link);
    // Colliders come before ApplyMass, which takes the centre and inertia from the fixtures.
    // Joints come last, when the body is complete.
    world.ReattachColliders(*gameObject());
    ApplyMass();
    world.EnsureJoints();
}

void Rigidbody2D::DestroyBody()
{
    if (!link.body) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    if (!parked) {
        // Saved while Live() still returns the body; CreateBody starts the next one with them.
        pendingVelocity = velocity();
        pendingAngularVelocity = angularVelocity();
    }
    parked = false;
    // Colliders riding on this body move to the next body up, or to their own static body.
    std::vector<Handle<Collider2D>> riders;
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true)) {
        // Colliders under a nearer rigidbody belong to that one and stay where they are.
        if (c->attachedRigidbody() == this) {
            world.DetachForRebuild(*c);
            riders.emplace_back(c);
        }
    }
    world.RemoveBodyLink(link);
    b2Body* old = link.body;
    // Cleared before the body is destroyed and the riders attach again, so neither callbacks nor
    // colliders find the dying body through this link.
    link.body = nullptr;
    GameObject::NoteStructureEdit();
    world.world().DestroyBody(old);
    for (const auto& rider : riders) {
        if (Collider2D* c = rider.Get(); c && c->isActiveAndEnabled()) {
            c->AttachToBody();
        }
    }
}

void Rigidbody2D::SetBodyType(RigidbodyType2D value)
{
    // Stored at once, while the body may switch later. The deferred call reads this field, so
    // after several changes in one step the last one wins.
    type = value;
    if (!link.body) {
        return;
    }
    PhysicsWorld::Get().RunOrDefer([h = Handle<Rigidbody2D>(this)] {
        Rigidbody2D* self = h.Get();
        if (!self || !self->link.body) {
            return;
        }
        // Saved because Box2D zeroes velocities when a body turns static, and shifts the linear
        // one when a mass update moves the centre.
        const b2Vec2 v = self->link.body->GetLinearVelocity();
        const float w = self->link.body->GetAngularVelocity();
        self->link.body->SetType(ToB2Type(self->type));
        PhysicsWorld::Get().NoteBodyPending(self->link);
        self->ApplyMass();
        if (self->type != RigidbodyType2D::Static) {
            self->link.body->SetLinearVelocity(v);
            self->link.body->SetAngularVelocity(w);
        }
    });
}

// Gives the body exactly bodyMass, whatever its fixtures weigh, and scales their inertia to match.
// Needs calling again after anything that makes Box2D recompute mass from the fixtures. Other body
// types are skipped; SetBodyType calls this again when the type changes.
void Rigidbody2D::ApplyMass()
{
    b2Body* b = link.body;
    if (!b || b->GetType() != b2_dynamicBody) {
        return;
    }
    // Drops the values set by an earlier call, so that GetMassData reports what the fixtures alone
    // give.
    b->ResetMassData();
    b2MassData computed;
    b->GetMassData(&computed);
    const b2Vec2 center = centerOverridden ? ToB2(centerOverride) : computed.center;
    float inertiaAtCenter = 0.0f;
    if (computed.mass > 0.0f) {
        const float atOwnCenter = computed.I - computed.mass * b2Dot(computed.center, computed.center);
        inertiaAtCenter = atOwnCenter * (bodyMass / computed.mass);
    }
    // A body without pieces still needs some inertia to turn under torques.
    inertiaAtCenter = std::max(inertiaAtCenter, bodyMass * 0.01f);
    b2MassData data;
    data.mass = bodyMass;
    data.center = center;
    data.I = inertiaAtCenter + bodyMass * b2Dot(center, center);
    b->SetMassData(&data);
}

void Rigidbody2D::ApplyDamping(float h, int subSteps)
{
    if (!Live()) {
        return;
    }
    const DampingInputs inputs{link.body, h, subSteps, linearDrag, rotationalDrag};
    // The body pointer is part of the comparison, so a different body is given its damping even
    // when the numbers are unchanged.
    if (inputs == damping) {
        return;
    }
    damping = inputs;
    // n sub-steps of h/n each multiply by 1/(1 + h/n * c)^n; pick c so that equals 1/(1 + h * drag).
    auto perSubStep = [h, subSteps](float drag) {
        if (drag <= 0.0f || h <= 0.0f) {
            return 0.0f;
        }
        const double n = subSteps;
        // With h 0.02, 4 sub-steps and drag 5, a whole step must divide by 1.1. Its fourth root is
        // about 1.0241, so c is 200 * 0.0241, about 4.82, and four divisions by 1 + 0.005 * 4.82
        // give 1.1 again.
        const double c = n / h * (std::pow(1.0 + static_cast<double>(h) * drag, 1.0 / n) - 1.0);
        return static_cast<float>(c);
    };
    link.body->SetLinearDamping(perSubStep(linearDrag));
    link.body->SetAngularDamping(perSubStep(rotationalDrag));
}

void Rigidbody2D::SetMass(float value)
{
    // Zero and negative values become 0.0001, as Box2D would treat a mass that is not positive as
    // 1.
    bodyMass = std::max(value, 1e-4f);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float value)
{
    gravity = value;
    if (link.body) {
        link.body->SetGravityScale(value); // kept on a parked body too
    }
}

void Rigidbody2D::SetDrag(float value)
{
    linearDrag = std::max(0.0f, value);
    NoteSettingsChanged();
}
void Rigidbody2D::SetAngularDrag(float value)
{
    rotationalDrag = std::max(0.0f, value);
    NoteSettingsChanged();
}

// Tests link.body rather than Live(), so changes to a parked body are noted too. With no body
// there is nothing to tell: the fields already hold the new values.
void Rigidbody2D::NoteSettingsChanged()
{
    // A body is placed and given its drag only at the steps it is looked at.
    if (link.body != nullptr && Engine::HasCurrent()) {
        if (PhysicsWorld* world = Engine::Current().FindService<PhysicsWorld>()) {
            world->NoteBodyPending(link);
        }
    }
}

// Without a live body this returns what was last set, or the velocity saved by DestroyBody; after
// Park it starts at zero.
Vec2 Rigidbody2D::velocity() const
{
    return Live() ? FromB2(link.body->GetLinearVelocity()) : pendingVelocity;
}

void Rigidbody2D::SetVelocity(Vec2 value)
{
    if (Live()) {
        link.body->SetLinearVelocity(ToB2(value));
    } else {
        pendingVelocity = value;
        // Lets Unpark tell a requested velocity from none.
        pendingSet = true;
    }
}

float Rigidbody2D::angularVelocity() const
{
    return Live() ? ToDegrees(link.body->GetAngularVelocity()) : pendingAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (Live()) {
        link.body->SetAngularVelocity(ToRadians(degreesPerSecond));
    } else {
        pendingAngularVelocity = degreesPerSecond;
        pendingSet = true;
    }
}

Vec2 Rigidbody2D::position() const
{
    return Live() ? FromB2(link.body->GetPosition()) : transform()->position().xy();
}

float Rigidbody2D::rotation() const
{
    return Live() ? ToDegrees(link.body->GetAngle()) : transform()->eulerAngles().z;
}

void Rigidbody2D::SetPosition(Vec2 value)
{
    if (!Live()) {
        // Enough without a live body, as CreateBody and Unpark take their pose from the transform.
        transform()->SetPosition(Vec3(value, transform()->position().z));
        return;
    }
    PhysicsWorld::Get().RunOrDefer([h = Handle<Rigidbody2D>(this), value] {
        Rigidbody2D* self = h.Get();
        // A teleport whose body is parked or destroyed before its turn is dropped.
        if (!self || !self->Live()) {
            return;
        }
        self->link.body->SetTransform(ToB2(value), self->link.body->GetAngle());
        self->transform()->SetWorldPoseFromPhysics(value, ToDegrees(self->link.body->GetAngle()));
    });
}

void Rigidbody2D::SetRotation(float degrees)
{
    if (!Live()) {
        transform()->SetEulerAngles({0.0f, 0.0f, degrees});
        return;
    }
    PhysicsWorld::Get().RunOrDefer([h = Handle<Rigidbody2D>(this), degrees] {
        Rigidbody2D* self = h.Get();
        if (!self || !self->Live()) {
            return;
        }
        // The body takes the nearest equivalent angle and the transform the degrees as given:
        // asked for 10 at 700, the body goes to 730.
        self->link.body->SetTransform(self->link.body->GetPosition(),
                                      NearestAngle(self->link.body->GetAngle(), degrees));
        self->transform()->SetWorldPoseFromPhysics(FromB2(self->link.body->GetPosition()), degrees);
    });
}

bool Rigidbody2D::IsAwake() const
{
    return Live() && link.body->IsAwake();
}

void Rigidbody2D::SetAwake(bool awake)
{
    if (Live()) {
        link.body->SetAwake(awake);
    }
}

void Rigidbody2D::SetConstraints(uint32_t flags)
{
    // Bits outside the known flags are dropped. Only the rotation flag reaches the body here; the
    // position flags are just stored and noted with the world.
    freeze = flags & FreezeAll;
    NoteSettingsChanged();
    if (link.body) {
        link.body->SetFixedRotation(freezeRotation());
        // Changing fixed rotation makes Box2D reset the mass from the fixtures, so ours must be
        // applied again.
        ApplyMass();
    }
}

void Rigidbody2D::SetFreezeRotation(bool value)
{
    SetConstraints(value ? (freeze | FreezeRotation) : (freeze & ~static_cast<uint32_t>(FreezeRotation)));
}

Vec2 Rigidbody2D::centerOfMass() const
{
    if (Live()) {
        return FromB2(link.body->GetLocalCenter());
    }
    // The centre given by the shapes is known only to a body, so without a live one the answer is
    // the override or zero.
    return centerOverridden ? centerOverride : Vec2();
}

Vec2 Rigidbody2D::worldCenterOfMass() const
{
    return Live() ? FromB2(link.body->GetWorldCenter()) : position();
}

void Rigidbody2D::SetCenterOfMass(Vec2 local)
{
    centerOverridden = true;
    centerOverride = local;
    ApplyMass();
}

// Unlike velocities, forces are not kept for later: without a live dynamic body the call does
// nothing. The true argument wakes a sleeping body, which would otherwise ignore the push.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode)
{
    if (!Live() || link.body->GetType() != b2_dynamicBody) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        link.body->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else {
        link.body->ApplyForceToCenter(ToB2(force), true);
    }
}

void Rigidbody2D::AddRelativeForce(Vec2 force, ForceMode2D mode)
{
    if (!Live()) {
        return;
    }
    // Turns the direction only, without moving it: on a body at 90 degrees, (1, 0) becomes (0, 1).
    // AddForce then checks the body type.
    AddForce(FromB2(link.body->GetWorldVector(ToB2(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode)
{
    if (!Live() || link.body->GetType() != b2_dynamicBody) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        // Away from the centre of mass this changes the spin as well as the linear velocity.
        link.body->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    } else {
        link.body->ApplyForce(ToB2(force), ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode)
{
    if (!Live() || link.body->GetType() != b2_dynamicBody) {
        return;
    }
    if (mode == ForceMode2D::Impulse) {
        link.body->ApplyAngularImpulse(torque, true);
    } else {
        link.body->ApplyTorque(torque, true);
    }
}

// Adds the part due to spin to the linear velocity, so points farther from the centre of mass move
// faster on a body turning in place. Pending velocities are not counted.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const
{
    return Live() ? FromB2(link.body->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : Vec2();
}

} // namespace engine
