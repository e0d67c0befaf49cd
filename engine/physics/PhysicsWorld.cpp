#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <exception>
#include <map>
#include <unordered_map>

#include "engine/base/Log.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace physics_units;

namespace {

Collider2D* ColliderOf(b2Fixture* f)
{
    return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
}

Vec2 BodyVelocity(const Collider2D* c)
{
    if (!c) {
        return {};
    }
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb ? rb->velocity() : Vec2();
}

// The enabled one-way platform acting through this collider, if any.
PlatformEffector2D* PlatformOf(const Collider2D* c)
{
    if (!c || !c->usedByEffector()) {
        return nullptr;
    }
    PlatformEffector2D* effector = c->GetComponent<PlatformEffector2D>();
    return (effector && effector->isActiveAndEnabled()) ? effector : nullptr;
}

bool InMask(uint32_t mask, int layer)
{
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

} // namespace

struct PhysicsWorld::Impl final : public b2ContactListener,
                                  public b2ContactFilter,
                                  public b2DestructionListener {
    // A collider-pair event with what the handlers get to see, oriented from pair side a to side b.
    struct Queued {
        ContactTracker::Event event;
        Vec2 relativeVelocity;              // velocity of b relative to a
        std::vector<ContactPoint2D> points; // normals point from a to b
    };

    explicit Impl(PhysicsWorld& worldOwner) : owner(worldOwner), world(b2Vec2(0.0f, -9.81f))
    {
        world.SetContactListener(this);
        world.SetContactFilter(this);
        world.SetDestructionListener(this);
        world.SetAutoClearForces(false);
        b2BodyDef def;
        ground = world.CreateBody(&def);
    }

    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override
    {
        const Collider2D* ca = ColliderOf(a);
        const Collider2D* cb = ColliderOf(b);
        if (!ca || !cb) {
            return true;
        }
        return owner.layerTable.ShouldCollide(ca->cachedLayer(), cb->cachedLayer());
    }

    // b2ContactListener
    void BeginContact(b2Contact* contact) override
    {
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (!ca || !cb || !ca->isInWorld() || !cb->isInWorld()) {
            return;
        }
        const bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const Vec2 normal = FromB2(manifold.normal); // from fixture A to fixture B
        bool active = true;
        if (!trigger) {
            if (const PlatformEffector2D* p = PlatformOf(ca)) {
                active = p->Stops(normal, cb->cachedLayer());
            } else if (const PlatformEffector2D* q = PlatformOf(cb)) {
                active = q->Stops(-normal, ca->cachedLayer());
            }
        }
        if (!tracker.Begin(ca->physicsId(), cb->physicsId(), trigger, active)) {
            return;
        }
        const bool flip = ca->physicsId() > cb->physicsId();
        Queued data;
        data.relativeVelocity = (BodyVelocity(cb) - BodyVelocity(ca)) * (flip ? -1.0f : 1.0f);
        const int count = contact->GetManifold()->pointCount;
        for (int i = 0; i < count; ++i) {
            data.points.push_back(
                {FromB2(manifold.points[i]), flip ? -normal : normal, manifold.separations[i]});
        }
        Drain(data);
    }

    void EndContact(b2Contact* contact) override
    {
        Collider2D* ca = ColliderOf(contact->GetFixtureA());
        Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (!ca || !cb || !ca->isInWorld() || !cb->isInWorld()) {
            return;
        }
        tracker.End(ca->physicsId(), cb->physicsId());
        Queued data;
        const bool flip = ca->physicsId() > cb->physicsId();
        data.relativeVelocity = (BodyVelocity(cb) - BodyVelocity(ca)) * (flip ? -1.0f : 1.0f);
        Drain(data);
    }

    void PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) override
    {
        const Collider2D* ca = ColliderOf(contact->GetFixtureA());
        const Collider2D* cb = ColliderOf(contact->GetFixtureB());
        if (!ca || !cb || (!ca->usedByEffector() && !cb->usedByEffector())) {
            return;
        }
        bool active = true;
        if (tracker.Touching(ca->physicsId(), cb->physicsId(), &active) && !active) {
            contact->SetEnabled(false);
        }
    }

    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override
    {
        if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
            j->OnJointLost();
        }
    }
    void SayGoodbye(b2Fixture* fixture) override
    {
        if (Collider2D* c = ColliderOf(fixture)) {
            c->ForgetPiece(fixture);
        }
    }

    // Moves the tracker's new events to the delivery queue, each with the given data.
    void Drain(const Queued& data)
    {
        for (const ContactTracker::Event& e : tracker.TakeEvents()) {
            Queued q = data;
            q.event = e;
            if (e.phase == ContactTracker::Phase::Exit) {
                q.points.clear();
            }
            queue.push_back(std::move(q));
        }
    }

    Collider2D* Resolve(uint64_t id) const
    {
        if (auto it = colliders.find(id); it != colliders.end()) {
            return it->second.Get();
        }
        if (auto it = retired.find(id); it != retired.end()) {
            return it->second.Get();
        }
        return nullptr;
    }

    // Queues a stay for each pair that kept touching, with its current points.
    void QueueStays()
    {
        tracker.FinishStep();
        std::vector<ContactTracker::Event> stays = tracker.TakeEvents();
        if (stays.empty()) {
            return;
        }
        std::map<std::pair<uint64_t, uint64_t>, std::vector<ContactPoint2D>> points;
        for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || !c->IsEnabled()) {
                continue;
            }
            const Collider2D* ca = ColliderOf(c->GetFixtureA());
            const Collider2D* cb = ColliderOf(c->GetFixtureB());
            if (!ca || !cb) {
                continue;
            }
            const bool flip = ca->physicsId() > cb->physicsId();
            auto key = flip ? std::make_pair(cb->physicsId(), ca->physicsId())
                            : std::make_pair(ca->physicsId(), cb->physicsId());
            b2WorldManifold manifold;
            c->GetWorldManifold(&manifold);
            const Vec2 normal = FromB2(manifold.normal) * (flip ? -1.0f : 1.0f);
            auto& list = points[key];
            for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
                list.push_back({FromB2(manifold.points[i]), normal, manifold.separations[i]});
            }
        }
        for (const ContactTracker::Event& e : stays) {
            Queued q;
            q.event = e;
            q.relativeVelocity = BodyVelocity(Resolve(e.b)) - BodyVelocity(Resolve(e.a));
            if (auto it = points.find({e.a, e.b}); it != points.end()) {
                q.points = it->second;
            }
            queue.push_back(std::move(q));
        }
    }

    template <class Fn> static void CallGuarded(Component& target, const char* hook, Fn&& fn)
    {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(target.ClassName() + "." + hook + " threw: " + e.what());
        } catch (...) {
            Log::Error(target.ClassName() + "." + hook + " threw an unknown exception");
        }
    }

    void DeliverTo(GameObject& object, const Queued& q, Collider2D& other, const Collision2D& collision)
    {
        // Inactive objects hear nothing, nor do objects being torn down at the end-of-frame flush.
        if (!object.activeInHierarchy() ||
            (object.IsDestroying() && Engine::Current().CurrentPhase() == FramePhase::Flush)) {
            return;
        }
        std::vector<Handle<Component>> targets;
        for (Component* c : object.AllComponents()) {
            targets.emplace_back(c);
        }
        for (const Handle<Component>& h : targets) {
            Component* c = h.Get();
            if (!c || !object.activeInHierarchy()) {
                continue;
            }
            const bool trigger = q.event.trigger;
            switch (q.event.phase) {
            case ContactTracker::Phase::Enter:
                if (trigger) {
                    CallGuarded(*c, "OnTriggerEnter2D", [&] { c->OnTriggerEnter2D(other); });
                } else {
                    CallGuarded(*c, "OnCollisionEnter2D", [&] { c->OnCollisionEnter2D(collision); });
                }
                break;
            case ContactTracker::Phase::Stay:
                if (trigger) {
                    CallGuarded(*c, "OnTriggerStay2D", [&] { c->OnTriggerStay2D(other); });
                } else {
                    CallGuarded(*c, "OnCollisionStay2D", [&] { c->OnCollisionStay2D(collision); });
                }
                break;
            case ContactTracker::Phase::Exit:
                if (trigger) {
                    CallGuarded(*c, "OnTriggerExit2D", [&] { c->OnTriggerExit2D(other); });
                } else {
                    CallGuarded(*c, "OnCollisionExit2D", [&] { c->OnCollisionExit2D(collision); });
                }
                break;
            }
        }
    }

    void DeliverSide(Collider2D& self, Collider2D& other, const Queued& q, bool selfIsB)
    {
        Collision2D collision;
        if (!q.event.trigger) {
            collision.collider = &other;
            collision.rigidbody = other.attachedRigidbody();
            collision.gameObject = other.gameObject();
            collision.otherCollider = &self;
            collision.otherRigidbody = self.attachedRigidbody();
            collision.relativeVelocity = selfIsB ? -q.relativeVelocity : q.relativeVelocity;
            collision.contacts = q.points;
            if (!selfIsB) {
                for (ContactPoint2D& p : collision.contacts) {
                    p.normal = -p.normal;
                }
            }
        }
        // Both ends are looked up before delivery: a handler may destroy or disable anything.
        Handle<Collider2D> selfHandle(&self);
        Handle<Collider2D> otherHandle(&other);
        Handle<GameObject> own(self.gameObject());
        Handle<GameObject> bodyObject;
        if (Rigidbody2D* rb = self.attachedRigidbody(); rb && rb->gameObject() != self.gameObject()) {
            bodyObject = rb->gameObject();
        }
        if (GameObject* o = own.Get()) {
            DeliverTo(*o, q, other, collision);
        }
        if (GameObject* o = bodyObject.Get(); o && selfHandle && otherHandle) {
            DeliverTo(*o, q, other, collision);
        }
    }

    void Deliver(const Queued& q)
    {
        Collider2D* a = Resolve(q.event.a);
        Collider2D* b = Resolve(q.event.b);
        if (!a || !b) {
            return;
        }
        Handle<Collider2D> ha(a);
        Handle<Collider2D> hb(b);
        if (q.event.trigger) {
            ++owner.stats.triggerEvents;
        } else {
            ++owner.stats.contactEvents;
        }
        DeliverSide(*a, *b, q, false);
        if (ha && hb) {
            DeliverSide(*b, *a, q, true);
        }
    }

    void RunDeferred()
    {
        while (!deferred.empty()) {
            std::vector<std::function<void()>> edits;
            edits.swap(deferred);
            for (auto& edit : edits) {
                edit();
            }
        }
    }

    PhysicsWorld& owner;
    b2World world;
    b2Body* ground = nullptr;
    ContactTracker tracker;
    uint64_t nextId = 1;
    std::unordered_map<uint64_t, Handle<Collider2D>> colliders;
    // Colliders removed while their events still wait for delivery.
    std::unordered_map<uint64_t, Handle<Collider2D>> retired;
    std::vector<PhysicsBodyLink*> links;
    std::vector<Handle<Joint2D>> joints;
    std::vector<Handle<AreaEffector2D>> areaEffectors;
    std::vector<std::function<void()>> deferred;
    std::deque<Queued> queue;
    bool stepping = false;
    bool dispatching = false;
    uint64_t layersRevision = 0;
};

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld()
{
    // Whatever still points into the world must let go before it disappears.
    for (PhysicsBodyLink* link : impl->links) {
        link->body = nullptr;
    }
    for (auto& [id, h] : impl->colliders) {
        if (Collider2D* c = h.Get()) {
            c->ForgetWorld();
        }
    }
    for (const Handle<Joint2D>& h : impl->joints) {
        if (Joint2D* j = h.Get()) {
            j->OnJointLost();
        }
    }
}

PhysicsWorld& PhysicsWorld::Get()
{
    return Engine::Current().Service<PhysicsWorld>();
}

b2World& PhysicsWorld::world()
{
    return impl->world;
}
b2Body* PhysicsWorld::groundBody()
{
    return impl->ground;
}
bool PhysicsWorld::IsStepping() const
{
    return impl->stepping || impl->world.IsLocked();
}

Vec2 PhysicsWorld::gravity() const
{
    return FromB2(impl->world.GetGravity());
}
void PhysicsWorld::SetGravity(Vec2 value)
{
    impl->world.SetGravity(ToB2(value));
}

void PhysicsWorld::SetMaxUnclampedSpeed(float unitsPerSecond)
{
    unclampedSpeed = std::max(1.0f, unitsPerSecond);
}

int PhysicsWorld::SubStepsFor(float h) const
{
    // The engine caps a body's move per step at b2_maxTranslation; a sub-step short enough keeps
    // the fastest tuned speed under it.
    const float needed = h * unclampedSpeed / b2_maxTranslation;
    return std::clamp(static_cast<int>(std::ceil(needed - 1e-4f)), 1, 16);
}

void PhysicsWorld::RunOrDefer(std::function<void()> edit)
{
    if (IsStepping()) {
        impl->deferred.push_back(std::move(edit));
        return;
    }
    edit();
}

void PhysicsWorld::OnFixedStep(float h)
{
    Step(h);
}

void PhysicsWorld::Step(float h)
{
    if (!(h > 0.0f)) {
        return;
    }
    stats = {};
    // Layer changes and matrix edits re-filter the pieces; moved child colliders are rebuilt.
    const bool matrixChanged = layerTable.revision() != impl->layersRevision;
    impl->layersRevision = layerTable.revision();
    std::vector<Handle<Collider2D>> moved;
    for (auto& [id, handle] : impl->colliders) {
        Collider2D* c = handle.Get();
        if (!c) {
            continue;
        }
        const int layer = c->gameObject()->layer();
        if (layer != c->cachedLayer() || matrixChanged) {
            c->SetCachedLayer(layer);
            for (b2Fixture* f : c->pieces()) {
                f->Refilter();
            }
        }
        const uint64_t stamp = c->transform()->ChangeStamp();
        if (stamp != c->checkedStamp) {
            c->checkedStamp = stamp;
            if (c->attachedRigidbody() && c->attachedRigidbody()->gameObject() != c->gameObject() &&
                c->RelativePoseChanged()) {
                moved.emplace_back(c);
            }
        }
    }
    for (const auto& handle : moved) {
        if (Collider2D* c = handle.Get()) {
            c->DetachFromBody();
            c->AttachToBody();
        }
    }

    // Bodies whose transforms code wrote since the last step jump there, keeping their velocity.
    const int subSteps = SubStepsFor(h);
    struct Frozen {
        b2Body* body;
        uint32_t flags;
        b2Vec2 position;
    };
    std::vector<Frozen> frozen;
    for (PhysicsBodyLink* link : impl->links) {
        Transform* t = link->object->transform();
        const uint64_t stamp = t->ChangeStamp();
        if (stamp != link->stamp) {
            link->stamp = stamp;
            link->body->SetTransform(ToB2(t->position().xy()), ToRadians(t->eulerAngles().z));
            if (link->body->GetType() == b2_dynamicBody) {
                link->body->SetAwake(true);
            }
        }
        if (Rigidbody2D* rb = link->rigidbody) {
            rb->ApplyDamping(h, subSteps);
            if ((rb->constraints() & FreezePosition) != 0) {
                frozen.push_back({link->body, rb->constraints(), link->body->GetPosition()});
            }
        }
    }
    for (const auto& e : impl->areaEffectors) {
        if (AreaEffector2D* effector = e.Get(); effector && effector->isActiveAndEnabled()) {
            effector->ApplyForces();
        }
    }

    impl->stepping = true;
    const float subH = h / static_cast<float>(subSteps);
    for (int i = 0; i < subSteps; ++i) {
        impl->world.Step(subH, velocityIterations, positionIterations);
        for (const Frozen& f : frozen) {
            b2Vec2 v = f.body->GetLinearVelocity();
            b2Vec2 p = f.body->GetPosition();
            if (f.flags & FreezePositionX) {
                v.x = 0.0f;
                p.x = f.position.x;
            }
            if (f.flags & FreezePositionY) {
                v.y = 0.0f;
                p.y = f.position.y;
            }
            f.body->SetLinearVelocity(v);
            f.body->SetTransform(p, f.body->GetAngle());
        }
    }
    impl->world.ClearForces();
    impl->stepping = false;
    stats.subSteps = subSteps;
    stats.bodies = static_cast<int>(impl->links.size());

    // Poses go back to the transforms without counting as code writes, parents before children so
    // a child is not carried off by its parent's write. A sleeping body under a parent is written
    // too: the parent may have moved it.
    std::vector<std::pair<int, PhysicsBodyLink*>> writes;
    for (PhysicsBodyLink* link : impl->links) {
        if (!link->rigidbody || link->body->GetType() == b2_staticBody) {
            continue;
        }
        const GameObject* parent = link->object->parent();
        if (!link->body->IsAwake() && parent == nullptr) {
            continue;
        }
        int depth = 0;
        for (; parent != nullptr; parent = parent->parent()) {
            ++depth;
        }
        writes.emplace_back(depth, link);
    }
    std::stable_sort(writes.begin(), writes.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& entry : writes) {
        PhysicsBodyLink* link = entry.second;
        link->object->transform()->SetWorldPoseFromPhysics(FromB2(link->body->GetPosition()),
                                                           ToDegrees(link->body->GetAngle()));
    }

    impl->QueueStays();
    DispatchPending();
    impl->RunDeferred();
    EnsureJoints();
}

void PhysicsWorld::DispatchPending()
{
    if (IsStepping() || impl->dispatching) {
        return;
    }
    impl->dispatching = true;
    while (!impl->queue.empty()) {
        Impl::Queued q = std::move(impl->queue.front());
        impl->queue.pop_front();
        impl->Deliver(q);
    }
    impl->dispatching = false;
    impl->retired.clear();
}

void PhysicsWorld::AddCollider(Collider2D& collider)
{
    const uint64_t id = impl->nextId++;
    collider.SetPhysicsId(id);
    collider.SetCachedLayer(collider.gameObject()->layer());
    collider.checkedStamp = collider.transform()->ChangeStamp();
    impl->colliders[id] = Handle<Collider2D>(&collider);
}

void PhysicsWorld::ForgetContacts(Collider2D& collider)
{
    if (!collider.isInWorld()) {
        return;
    }
    impl->tracker.Forget(collider.physicsId());
    Impl::Queued data;
    impl->Drain(data);
}

void PhysicsWorld::RemoveCollider(Collider2D& collider)
{
    if (!collider.isInWorld()) {
        return;
    }
    const uint64_t id = collider.physicsId();
    ForgetContacts(collider);
    impl->colliders.erase(id);
    impl->retired[id] = Handle<Collider2D>(&collider);
    collider.DetachFromBody();
    collider.SetPhysicsId(0);
    DispatchPending();
}

void PhysicsWorld::AddBodyLink(PhysicsBodyLink& link)
{
    if (std::find(impl->links.begin(), impl->links.end(), &link) == impl->links.end()) {
        impl->links.push_back(&link);
    }
}

void PhysicsWorld::RemoveBodyLink(PhysicsBodyLink& link)
{
    impl->links.erase(std::remove(impl->links.begin(), impl->links.end(), &link), impl->links.end());
}

void PhysicsWorld::AddJoint(Joint2D& joint)
{
    impl->joints.emplace_back(&joint);
}

void PhysicsWorld::RemoveJoint(Joint2D& joint)
{
    auto& list = impl->joints;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Handle<Joint2D>& h) { return !h || h.Get() == &joint; }),
               list.end());
}

void PhysicsWorld::EnsureJoints()
{
    if (IsStepping()) {
        return;
    }
    std::vector<Handle<Joint2D>> list = impl->joints;
    for (const Handle<Joint2D>& h : list) {
        if (Joint2D* j = h.Get(); j && !j->isBuilt() && j->isActiveAndEnabled()) {
            j->TryBuild();
        }
    }
}

void PhysicsWorld::AddAreaEffector(AreaEffector2D& effector)
{
    impl->areaEffectors.emplace_back(&effector);
}

void PhysicsWorld::RemoveAreaEffector(AreaEffector2D& effector)
{
    auto& list = impl->areaEffectors;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Handle<AreaEffector2D>& h) { return !h || h.Get() == &effector; }),
               list.end());
}

void PhysicsWorld::ReattachColliders(GameObject& root)
{
    for (Collider2D* c : root.GetComponentsInChildren<Collider2D>(true)) {
        if (c->isInWorld() && c->NearestBody() != c->attachedRigidbody()) {
            c->DetachFromBody();
            c->AttachToBody();
        }
    }
}

std::vector<Collider2D*> PhysicsWorld::TouchingColliders(const Collider2D& collider) const
{
    std::vector<Collider2D*> out;
    if (!collider.isInWorld()) {
        return out;
    }
    for (ContactTracker::Key key : impl->tracker.Partners(collider.physicsId())) {
        if (Collider2D* c = impl->Resolve(key)) {
            out.push_back(c);
        }
    }
    return out;
}

int PhysicsWorld::TouchingCount(const Collider2D& collider) const
{
    return collider.isInWorld() ? impl->tracker.CountTouching(collider.physicsId()) : 0;
}

std::vector<Collider2D*> PhysicsWorld::CollidersWithBodies() const
{
    std::vector<Collider2D*> out;
    for (const auto& [id, h] : impl->colliders) {
        if (Collider2D* c = h.Get(); c && c->attachedRigidbody() && c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->physicsId() < b->physicsId(); });
    return out;
}

namespace {

// Gathers every collider whose pieces overlap a query shape, once each, in discovery order.
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(const b2Shape* queryShape, b2Vec2 queryPoint, uint32_t layerMask, bool withTriggers)
        : shape(queryShape), point(queryPoint), mask(layerMask), triggers(withTriggers)
    {}

    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* c = ColliderOf(fixture);
        if (!c || (!triggers && fixture->IsSensor()) || !InMask(mask, c->gameObject()->layer())) {
            return true;
        }
        if (std::find(found.begin(), found.end(), c) != found.end()) {
            return true;
        }
        bool hit = false;
        if (shape) {
            const b2Shape* other = fixture->GetShape();
            b2Transform identity;
            identity.SetIdentity();
            for (int32 child = 0; child < other->GetChildCount() && !hit; ++child) {
                hit = b2TestOverlap(shape, 0, other, child, identity, fixture->GetBody()->GetTransform());
            }
        } else {
            hit = fixture->TestPoint(point);
        }
        if (hit) {
            found.push_back(c);
        }
        return true;
    }

    std::vector<Collider2D*> found;

private:
    const b2Shape* shape;
    b2Vec2 point;
    uint32_t mask;
    bool triggers;
};

// Keeps the nearest hit of every collider along a ray.
class RayQuery final : public b2RayCastCallback {
public:
    RayQuery(uint32_t layerMask, bool withTriggers) : mask(layerMask), triggers(withTriggers) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override
    {
        Collider2D* c = ColliderOf(fixture);
        if (!c || (!triggers && fixture->IsSensor()) || !InMask(mask, c->gameObject()->layer())) {
            return -1.0f;
        }
        for (RaycastHit2D& hit : hits) {
            if (hit.collider == c) {
                if (fraction < hit.fraction) {
                    hit.point = FromB2(point);
                    hit.normal = FromB2(normal);
                    hit.fraction = fraction;
                }
                return 1.0f;
            }
        }
        RaycastHit2D hit;
        hit.collider = c;
        hit.point = FromB2(point);
        hit.normal = FromB2(normal);
        hit.fraction = fraction;
        hits.push_back(hit);
        return 1.0f;
    }

    std::vector<RaycastHit2D> hits;

private:
    uint32_t mask;
    bool triggers;
};

} // namespace

std::vector<Collider2D*> PhysicsWorld::OverlapCircleAll(Vec2 center, float radius, uint32_t layerMask) const
{
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    circle.m_radius = std::max(radius, 0.0f);
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2(radius, radius));
    box.upperBound = ToB2(center + Vec2(radius, radius));
    OverlapQuery query(&circle, {}, layerMask, queriesHitTriggers);
    impl->world.QueryAABB(&query, box);
    return query.found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                     uint32_t layerMask) const
{
    const float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
    const float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    b2PolygonShape polygon;
    polygon.SetAsBox(hx, hy, ToB2(center), ToRadians(angle));
    b2AABB box;
    b2Transform identity;
    identity.SetIdentity();
    polygon.ComputeAABB(&box, identity, 0);
    OverlapQuery query(&polygon, {}, layerMask, queriesHitTriggers);
    impl->world.QueryAABB(&query, box);
    return query.found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) const
{
    b2AABB box;
    box.lowerBound = ToB2(point - Vec2(1e-4f, 1e-4f));
    box.upperBound = ToB2(point + Vec2(1e-4f, 1e-4f));
    OverlapQuery query(nullptr, ToB2(point), layerMask, queriesHitTriggers);
    impl->world.QueryAABB(&query, box);
    return query.found;
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) const
{
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask) const
{
    const Vec2 dir = direction.Normalized();
    if (dir.SqrLength() <= 0.0f || !(distance > 0.0f)) {
        return {};
    }
    float length = distance;
    if (!std::isfinite(length)) {
        // An unlimited ray only needs to reach past everything in the world.
        length = 1.0f;
        for (const b2Body* b = impl->world.GetBodyList(); b; b = b->GetNext()) {
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    const b2AABB& box = f->GetAABB(child);
                    for (const b2Vec2& corner :
                         {box.lowerBound, box.upperBound, b2Vec2(box.lowerBound.x, box.upperBound.y),
                          b2Vec2(box.upperBound.x, box.lowerBound.y)}) {
                        length = std::max(length, Vec2::Distance(origin, FromB2(corner)) + 1.0f);
                    }
                }
            }
        }
    }
    RayQuery query(layerMask, queriesHitTriggers);
    impl->world.RayCast(&query, ToB2(origin), ToB2(origin + dir * length));
    std::vector<RaycastHit2D> hits = std::move(query.hits);
    for (RaycastHit2D& hit : hits) {
        hit.distance = hit.fraction * length;
        hit.fraction = std::isfinite(distance) ? hit.fraction : 0.0f;
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const
{
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

} // namespace engine
