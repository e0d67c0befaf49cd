// PhysicsSnapshot: the live world copied body by body, piece by piece and joint by joint onto a
// fresh physics-engine world.

#include "engine/physics/PhysicsSnapshot.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {

// The layer matrix as the live world applies it: pieces of colliders (their user data holds the
// layer plus one) collide when their layers do; pieces of no collider always do.
class LayerFilter final : public b2ContactFilter {
public:
    // The masks are copied, so later edits to the live layer table do not reach the snapshot.
    explicit LayerFilter(const PhysicsLayers& layers)
    {
        for (int i = 0; i < PhysicsLayers::Count; ++i) {
            masks[static_cast<size_t>(i)] = layers.CollisionMask(i);
        }
    }

    // Replaces Box2D's own category, mask and group test, so layers alone decide here. Layers 3
    // and 5 arrive as 4 and 6, and the test reads bit 5 of masks[3]. One row is enough because the
    // matrix is symmetric.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        const uintptr_t la = a->GetUserData().pointer;
        const uintptr_t lb = b->GetUserData().pointer;
        // Zero means no collider, and must be caught before the subtraction below turns it into a
        // huge index.
        if (la == 0 || lb == 0) {
            return true;
        }
        return (masks[la - 1] & (1u << (lb - 1))) != 0;
    }

private:
    std::array<uint32_t, PhysicsLayers::Count> masks{};
};

// A body definition has no field for mass, so the constructor sets that separately once the pieces
// are on.
b2BodyDef BodyDefOf(const b2Body& body)
{
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.allowSleep = body.IsSleepingAllowed();
    def.awake = body.IsAwake();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.enabled = body.IsEnabled();
    def.gravityScale = body.GetGravityScale();
    return def;
}

// Makes the copied joint between the copies of its bodies.
template <class Def> bool Make(b2World& world, Def& def, const b2Joint& joint, b2Body* a, b2Body* b)
{
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = joint.GetCollideConnected();
    // The definition carries no accumulated impulses, so the copied joint starts its warm starting
    // from zero.
    world.CreateJoint(&def);
    return true;
}

// Copies the joint between the copies of its bodies; false for a kind the copy does not know.
bool CopyJoint(b2World& world, const b2Joint& joint, b2Body* a, b2Body* b)
{
    // The type tag names the concrete joint class, which is what makes each static_cast below
    // valid.
    switch (joint.GetType()) {
    case b2JointType::e_revoluteJoint: {
        const auto& j = static_cast<const b2RevoluteJoint&>(joint);
        b2RevoluteJointDef def;
        // Local anchors and the reference angle are copied as stored. Working them out again from
        // the present poses would turn any current stretch or rotation into the new rest state.
        def.localAnchorA = j.GetLocalAnchorA();
        def.localAnchorB = j.GetLocalAnchorB();
        def.referenceAngle = j.GetReferenceAngle();
        def.enableLimit = j.IsLimitEnabled();
        // Limits count from the reference angle: with a reference of 0.5 and a lower limit of
        // -0.2, the angle between the bodies may go down to 0.3.
        def.lowerAngle = j.GetLowerLimit();
        def.upperAngle = j.GetUpperLimit();
        def.enableMotor = j.IsMotorEnabled();
        def.motorSpeed = j.GetMotorSpeed();
        def.maxMotorTorque = j.GetMaxMotorTorque();
        return Make(world, def, j, a, b);
    }
    case b2JointType::e_weldJoint: {
        const auto& j = static_cast<const b2WeldJoint&>(joint);
        b2WeldJointDef def;
        def.localAnchorA = j.GetLocalAnchorA();
        def.localAnchorB = j.GetLocalAnchorB();
        def.referenceAngle = j.GetReferenceAngle();
        def.stiffness = j.GetStiffness();
        def.damping = j.GetDamping();
        return Make(world, def, j, a, b);
    }
    case b2JointType::e_distanceJoint: {
        const auto& j = static_cast<const b2DistanceJoint&>(joint);
        b2DistanceJointDef def;
        def.localAnchorA = j.GetLocalAnchorA();
        def.localAnchorB = j.GetLocalAnchorB();
        // This is the rest length the joint aims for, not the present distance between its
        // anchors.
        def.length = j.GetLength();
        def.minLength = j.GetMinLength();
        def.maxLength = j.GetMaxLength();
        def.stiffness = j.GetStiffness();
        def.damping = j.GetDamping();
        return Make(world, def, j, a, b);
    }
    case b2JointType::e_wheelJoint: {
        const auto& j = static_cast<const b2WheelJoint&>(joint);
        b2WheelJointDef def;
        def.localAnchorA = j.GetLocalAnchorA();
        def.localAnchorB = j.GetLocalAnchorB();
        def.localAxisA = j.GetLocalAxisA();
        def.enableLimit = j.IsLimitEnabled();
        def.lowerTranslation = j.GetLowerLimit();
        def.upperTranslation = j.GetUpperLimit();
        def.enableMotor = j.IsMotorEnabled();
        def.motorSpeed = j.GetMotorSpeed();
        def.maxMotorTorque = j.GetMaxMotorTorque();
        def.stiffness = j.GetStiffness();
        def.damping = j.GetDamping();
        return Make(world, def, j, a, b);
    }
    case b2JointType::e_prismaticJoint: {
        const auto& j = static_cast<const b2PrismaticJoint&>(joint);
        b2PrismaticJointDef def;
        def.localAnchorA = j.GetLocalAnchorA();
        def.localAnchorB = j.GetLocalAnchorB();
        def.localAxisA = j.GetLocalAxisA();
        def.referenceAngle = j.GetReferenceAngle();
        def.enableLimit = j.IsLimitEnabled();
        def.lowerTranslation = j.GetLowerLimit();
        def.upperTranslation = j.GetUpperLimit();
        def.enableMotor = j.IsMotorEnabled();
        def.motorSpeed = j.GetMotorSpeed();
        def.maxMotorForce = j.GetMaxMotorForce();
        return Make(world, def, j, a, b);
    }
    // Other kinds, such as mouse, pulley and gear joints, end here and the constructor counts them
    // as skipped.
    default:
        return false;
    }
}

} // namespace

// Holds the copied world together with the filter it points to, so the filter keeps its address
// for as long as the world may call it.
struct PhysicsSnapshot::Impl {
    explicit Impl(const PhysicsLayers& layers) : world(b2Vec2(0.0f, 0.0f)), filter(layers) {}

    b2World world;
    LayerFilter filter;
    // The constructor overwrites these four stepping values from the live world and the step
    // length.
    int velocityIterations = 8;
    int positionIterations = 3;
    int subSteps = 1;
    float subH = 1.0f / 60.0f;
    int bodies = 0;
    int pieces = 0;
    int joints = 0;
    int skipped = 0;
    // Each live body's copy.
    std::unordered_map<const b2Body*, b2Body*> copies;
};

// Copies settings first, then bodies with their pieces, then joints, which need both of their
// bodies to exist already.
PhysicsSnapshot::PhysicsSnapshot(PhysicsWorld& source, float h)
    : impl(std::make_unique<Impl>(source.layers()))
{
    b2World& live = source.world();
    b2World& copy = impl->world;
    copy.SetGravity(live.GetGravity());
    // Box2D asks the filter when it creates contacts, which happens while stepping, so it has to
    // be in place before the first Step.
    copy.SetContactFilter(&impl->filter);
    copy.SetAllowSleeping(live.GetAllowSleeping());
    copy.SetWarmStarting(live.GetWarmStarting());
    copy.SetContinuousPhysics(live.GetContinuousPhysics());
    copy.SetSubStepping(live.GetSubStepping());
    // Nothing applies forces to the copy, so clearing them after each sub-step loses nothing.
    copy.SetAutoClearForces(true);
    impl->velocityIterations = source.velocityIterations;
    impl->positionIterations = source.positionIterations;
    // SubStepsFor returns 1 to 16, so the division below never meets zero. With h = 0.02 and 4
    // sub-steps, subH is 0.005.
    impl->subSteps = source.SubStepsFor(h);
    impl->subH = h / static_cast<float>(impl->subSteps);

    // The physics engine puts each new body, piece and joint at the head of its list: they are
    // copied from the tail, so the copy's lists (and the islands it builds from them) run in the
    // live order.
    std::vector<b2Body*> bodies;
    for (b2Body* body = live.GetBodyList(); body != nullptr; body = body->GetNext()) {
        bodies.push_back(body);
    }
    impl->copies.reserve(bodies.size());
    std::vector<b2Fixture*> fixtures;
    // If the live list reads C, B, A, then creating A, B, C in turn gives the copy the list C, B,
    // A again.
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it) {
        b2Body* body = *it;
        const b2BodyDef def = BodyDefOf(*body);
        b2Body* made = copy.CreateBody(&def);
        impl->copies.emplace(body, made);
        ++impl->bodies;
        // The vector is reused for each body; left uncleared, it would put earlier bodies' pieces
        // on this one too.
        fixtures.clear();
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            fixtures.push_back(f);
        }
        for (auto fit = fixtures.rbegin(); fit != fixtures.rend(); ++fit) {
            b2Fixture* f = *fit;
            b2FixtureDef fd;
            // CreateFixture clones the shape, so pointing at the live one here shares nothing
            // afterwards.
            fd.shape = f->GetShape();
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            const auto* collider = reinterpret_cast<const Collider2D*>(f->GetUserData().pointer);
            if (collider != nullptr) {
                // The live piece stores a collider pointer, while the copy stores the cached layer
                // plus one, as LayerFilter expects. Layer 0 becomes 1 and so stays distinct from
                // no collider.
                fd.userData.pointer = static_cast<uintptr_t>(collider->cachedLayer() + 1);
            }
            made->CreateFixture(&fd);
            ++impl->pieces;
        }
        // The live mass may have been set by hand rather than from the pieces.
        if (def.type == b2_dynamicBody) {
            b2MassData mass;
            body->GetMassData(&mass);
            made->SetMassData(&mass);
        }
    }
    std::vector<b2Joint*> joints;
    for (b2Joint* joint = live.GetJointList(); joint != nullptr; joint = joint->GetNext()) {
        joints.push_back(joint);
    }
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
        b2Joint& joint = **it;
        // Both lookups succeed because every body in the live list was entered above, including
        // the ground body that holds world anchors. at() would throw on a missing one.
        if (CopyJoint(copy, joint, impl->copies.at(joint.GetBodyA()), impl->copies.at(joint.GetBodyB()))) {
            ++impl->joints;
        } else {
            ++impl->skipped;
        }
    }
}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
PhysicsSnapshot::~PhysicsSnapshot() = default;

void PhysicsSnapshot::Step()
{
    // The equal sub-steps add up to the h given at construction; later changes to the live world's
    // speed or iteration settings have no effect here.
    for (int i = 0; i < impl->subSteps; ++i) {
        impl->world.Step(impl->subH, impl->velocityIterations, impl->positionIterations);
    }
}

int PhysicsSnapshot::bodyCount() const
{
    return impl->bodies;
}
int PhysicsSnapshot::pieceCount() const
{
    // Counts Box2D fixtures, so a collider made of several pieces adds more than one.
    return impl->pieces;
}
int PhysicsSnapshot::jointCount() const
{
    return impl->joints;
}
int PhysicsSnapshot::skippedJoints() const
{
    return impl->skipped;
}
std::optional<Vec2> PhysicsSnapshot::PositionOf(const Rigidbody2D& body) const
{
    // The live body's pointer serves purely as a key. A body created after the copy was taken has
    // no entry, and one without a physics body gives null; both return nullopt.
    const auto it = impl->copies.find(body.body());
    if (body.body() == nullptr || it == impl->copies.end()) {
        return std::nullopt;
    }
    return physics_units::FromB2(it->second->GetPosition());
}

int PhysicsSnapshot::contactCount() const
{
    // Read from the world at each call, unlike the counts above, which stay as the constructor
    // left them. It is 0 until the first Step, and includes pairs whose bounding boxes overlap
    // without the shapes touching.
    return impl->world.GetContactCount();
}

} // namespace engine
