// PhysicsWorld: contact and trigger tracking during the step, and delivery of the events after it.

#include "engine/physics/PhysicsWorld.h"

#include <exception>
#include <map>
#include <utility>

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/PlatformEffector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace physics_units;

namespace {

// One level deeper for as long as it lives: delivery's scratch lists are picked by nesting depth.
struct NestingLevel {
    // A reference to the caller's counter, so the raised depth is seen by a delivery begun inside
    // a handler. The destructor lowers it again on each way out of the scope, early returns
    // included.
    size_t& depth;
    explicit NestingLevel(size_t& d) : depth(d) { ++depth; }
    ~NestingLevel() { --depth; }
    NestingLevel(const NestingLevel&) = delete;
    NestingLevel& operator=(const NestingLevel&) = delete;
};

// A null collider, or one without a rigidbody, counts as standing still, so relative velocities
// need no special case for static scenery.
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
    // A disabled effector is treated as no effector at all, and the contact then stays solid from
    // both sides.
    return (effector && effector->isActiveAndEnabled()) ? effector : nullptr;
}

// True when the collider's object, or its body's object, has a component with the stay hook.
bool WantsStay(const Collider2D& c, bool trigger)
{
    if (c.gameObject()->HasStayHandler(trigger)) {
        return true;
    }
    // The body's object is asked only when it differs from the collider's own, which was checked
    // just above.
    const Rigidbody2D* rb = c.attachedRigidbody();
    return rb && rb->gameObject() != c.gameObject() && rb->gameObject()->HasStayHandler(trigger);
}

// Runs one handler and logs what it throws instead of letting it out. The other targets still get
// the event, and DispatchPending still gets to clear its dispatching flag.
template <class Fn> void CallGuarded(Component& target, const char* hook, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(target.ClassName() + "." + hook + " threw: " + e.what());
    } catch (...) {
        Log::Error(target.ClassName() + "." + hook + " threw an unknown exception");
    }
}

} // namespace

// Fixtures that belong to no collider collide with everything; between two colliders the layer
// table decides.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b)
{
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) {
        return true;
    }
    return owner.layerTable.ShouldCollide(ca->cachedLayer(), cb->cachedLayer());
}

// Called by Box2D while the world advances, so handlers are not run here: the event is only
// queued, and DispatchPending delivers it later.
void PhysicsWorld::Impl::BeginContact(b2Contact* contact)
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
    // Whether a one-way platform stops the other collider is decided once, as the touch begins.
    // The tracker keeps the answer and PreSolve reads it back. Stops expects the normal pointing
    // away from the platform, hence the minus sign when the platform is fixture B.
    if (!trigger) {
        if (const PlatformEffector2D* p = PlatformOf(ca)) {
            active = p->Stops(normal, cb->cachedLayer());
        } else if (const PlatformEffector2D* q = PlatformOf(cb)) {
            active = q->Stops(-normal, ca->cachedLayer());
        }
    }
    // When the tracker reports nothing new for this pair, no event data is built.
    if (!tracker.Begin(ca->physicsId(), cb->physicsId(), trigger, active)) {
        return;
    }
    // Box2D's A and B order is arbitrary, while events put the lower id first. With A as id 7
    // moving at 2 and B as id 3 at rest, flip is true and the velocity is (0 - 2) * -1 = 2, which
    // is collider 7 relative to collider 3.
    const bool flip = ca->physicsId() > cb->physicsId();
    Queued data;
    data.relativeVelocity = (BodyVelocity(cb) - BodyVelocity(ca)) * (flip ? -1.0f : 1.0f);
    // Sensor contacts have no manifold points, so a trigger event leaves with an empty list and
    // the normal goes unused.
    const int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) {
        data.points.push_back({FromB2(manifold.points[i]), flip ? -normal : normal, manifold.separations[i]});
    }
    Drain(data);
}

// Box2D also calls this when a touching fixture is destroyed, which is how detaching a collider's
// pieces ends its touches.
void PhysicsWorld::Impl::EndContact(b2Contact* contact)
{
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || !ca->isInWorld() || !cb->isInWorld()) {
        return;
    }
    // A holding of 0 means no rebuild is under way. Otherwise DetachForRebuild has put the id of
    // the collider being rebuilt there, and the touches it loses are held rather than ended
    // outright.
    const bool hold = holding != 0 && (ca->physicsId() == holding || cb->physicsId() == holding);
    tracker.End(ca->physicsId(), cb->physicsId(), hold);
    Queued data;
    const bool flip = ca->physicsId() > cb->physicsId();
    data.relativeVelocity = (BodyVelocity(cb) - BodyVelocity(ca)) * (flip ? -1.0f : 1.0f);
    Drain(data);
}

void PhysicsWorld::Impl::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/)
{
    const Collider2D* ca = ColliderOf(contact->GetFixtureA());
    const Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb || (!ca->usedByEffector() && !cb->usedByEffector())) {
        return;
    }
    // Box2D enables a contact again each time it updates it, so a platform that lets something
    // through must disable the contact in every sub-step, not just once.
    bool active = true;
    if (tracker.Touching(ca->physicsId(), cb->physicsId(), &active) && !active) {
        contact->SetEnabled(false);
    }
}

// Turns the tracker's new events into queue entries, each with its own copy of the velocity and
// points. Exits carry no points, since the colliders no longer touch.
void PhysicsWorld::Impl::Drain(const Queued& data)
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

// Looks among the registered colliders first, then the retired ones, so an exit queued for a
// removed collider can still find it. Null means that the id is unknown or the collider is gone.
Collider2D* PhysicsWorld::Impl::Resolve(uint64_t id) const
{
    if (auto it = colliders.find(id); it != colliders.end()) {
        return it->second.Get();
    }
    if (auto it = retired.find(id); it != retired.end()) {
        return it->second.Get();
    }
    return nullptr;
}

// Events that come out of held touches have no contact behind them any more, so they go out with
// zero velocity and no points.
void PhysicsWorld::Impl::ReleaseHeld()
{
    tracker.ReleaseHeld();
    if (tracker.HasEvents()) {
        Drain(Queued{});
    }
}

void PhysicsWorld::Impl::QueueStays()
{
    tracker.FinishStep();
    std::vector<ContactTracker::Event> stays = tracker.TakeEvents();
    // Only pairs that some component listens to are queued, and contact points are gathered only
    // when a collision stay is among them.
    bool needPoints = false;
    std::erase_if(stays, [&](const ContactTracker::Event& e) {
        const Collider2D* a = Resolve(e.a);
        const Collider2D* b = Resolve(e.b);
        if (!a || !b || (!WantsStay(*a, e.trigger) && !WantsStay(*b, e.trigger))) {
            return true;
        }
        needPoints = needPoints || !e.trigger;
        return false;
    });
    if (stays.empty()) {
        return;
    }
    for (const ContactTracker::Event& e : stays) {
        Queued q;
        q.event = e;
        const Collider2D* a = Resolve(e.a);
        const Collider2D* b = Resolve(e.b);
        // Here a and b are already in event order, so no flip is needed as in BeginContact.
        q.relativeVelocity = BodyVelocity(b) - BodyVelocity(a);
        if (needPoints && !e.trigger) {
            q.points = PointsBetween(*a, *b);
        }
        queue.push_back(std::move(q));
    }
}

std::vector<ContactPoint2D> PhysicsWorld::Impl::PointsBetween(const Collider2D& a, const Collider2D& b)
{
    // Only the contacts of one of the two bodies are walked: the moving one's, which are few (a
    // static ground touches everything on it).
    std::vector<ContactPoint2D> points;
    // Starts with a and switches to b when a has no pieces or sits on a static body. For a crate
    // on the ground with the ground as a, the crate's short contact list is walked instead.
    const Collider2D* walked = &a;
    if (a.pieces().empty() ||
        (!b.pieces().empty() && a.pieces().front()->GetBody()->GetType() == b2_staticBody)) {
        walked = &b;
    }
    if (walked->pieces().empty()) {
        return points;
    }
    for (b2ContactEdge* edge = walked->pieces().front()->GetBody()->GetContactList(); edge;
         edge = edge->next) {
        b2Contact* c = edge->contact;
        // Box2D also lists contacts whose bounding boxes merely overlap, and PreSolve disables
        // those a one-way platform lets through. Neither kind has points worth reporting.
        if (!c->IsTouching() || !c->IsEnabled()) {
            continue;
        }
        const Collider2D* ca = ColliderOf(c->GetFixtureA());
        const Collider2D* cb = ColliderOf(c->GetFixtureB());
        // The list belongs to the whole body, so it also holds contacts of other colliders on that
        // body and touches with third parties.
        if (!((ca == &a && cb == &b) || (ca == &b && cb == &a))) {
            continue;
        }
        // Normals point from the collider with the lower id to the other, as the events order them.
        const bool flip = ca->physicsId() > cb->physicsId();
        b2WorldManifold manifold;
        c->GetWorldManifold(&manifold);
        const Vec2 normal = FromB2(manifold.normal) * (flip ? -1.0f : 1.0f);
        for (int i = 0; i < c->GetManifold()->pointCount; ++i) {
            points.push_back({FromB2(manifold.points[i]), normal, manifold.separations[i]});
        }
    }
    return points;
}

void PhysicsWorld::Impl::DeliverTo(GameObject& object, const Queued& q, Collider2D& other,
                                   const Collision2D& collision)
{
    // Inactive objects hear nothing, nor do objects being torn down at the end-of-frame flush.
    if (!object.activeInHierarchy() ||
        (object.IsDestroying() && Engine::Current().CurrentPhase() == FramePhase::Flush)) {
        return;
    }
    const bool stay = q.event.phase == ContactTracker::Phase::Stay;
    // A stay is queued when either side listens, so the side that doesn't is dropped here.
    if (stay && !object.HasStayHandler(q.event.trigger)) {
        return;
    }
    if (deliverDepth == targetScratch.size()) {
        targetScratch.emplace_back();
    }
    // Each nesting depth has its own list, so a delivery started from within a handler doesn't
    // overwrite the one being walked.
    std::vector<Handle<Component>>& targets = targetScratch[deliverDepth];
    targets.clear();
    const NestingLevel level(deliverDepth);
    // Targets are gathered as handles before any handler runs, because a handler may add or
    // destroy components while the event is going round.
    object.ForEachComponent([&](Component* c) {
        if (!stay || (q.event.trigger ? c->HandlesTriggerStay() : c->HandlesCollisionStay())) {
            targets.emplace_back(c);
        }
    });
    for (const Handle<Component>& h : targets) {
        Component* c = h.Get();
        // Checked again for each target: an earlier handler may have destroyed this component or
        // deactivated the object, which silences the rest.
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
            ++owner.stats.stayCalls;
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

void PhysicsWorld::Impl::DeliverSide(Collider2D& self, Collider2D& other, const Queued& q, bool selfIsB)
{
    if (sideDepth == collisionScratch.size()) {
        collisionScratch.emplace_back();
    }
    // Reused with its contact list's room; every field is written below (or reset for a trigger).
    Collision2D& collision = collisionScratch[sideDepth];
    const NestingLevel level(sideDepth);
    if (q.event.trigger) {
        // The contact list is moved out and back around the reset so that its allocated memory
        // survives.
        std::vector<ContactPoint2D> room = std::move(collision.contacts);
        room.clear();
        collision = Collision2D{};
        collision.contacts = std::move(room);
    } else {
        collision.collider = &other;
        collision.rigidbody = other.attachedRigidbody();
        collision.gameObject = other.gameObject();
        collision.otherCollider = &self;
        collision.otherRigidbody = self.attachedRigidbody();
        // Each side sees the other's velocity relative to its own. The queued value is b minus a,
        // which suits a as it stands and is negated for b.
        collision.relativeVelocity = selfIsB ? -q.relativeVelocity : q.relativeVelocity;
        collision.contacts = q.points;
        // Queued normals point from a to b, but each side is given normals pointing towards
        // itself. For ground with id 2 under a ball with id 5, the queued normal (0, 1) goes to
        // the ball unchanged and to the ground as (0, -1).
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
    // Set only when the body sits on another object, so an object holding both collider and body
    // hears the event once.
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && rb->gameObject() != self.gameObject()) {
        bodyObject = rb->gameObject();
    }
    if (GameObject* o = own.Get()) {
        DeliverTo(*o, q, other, collision);
    }
    // The first delivery may have destroyed either collider, and the collision data points at
    // both, so the body's object is told only while both live.
    if (GameObject* o = bodyObject.Get(); o && selfHandle && otherHandle) {
        DeliverTo(*o, q, other, collision);
    }
}

void PhysicsWorld::Impl::Deliver(const Queued& q)
{
    Collider2D* a = Resolve(q.event.a);
    Collider2D* b = Resolve(q.event.b);
    if (!a || !b) {
        return;
    }
    Handle<Collider2D> ha(a);
    Handle<Collider2D> hb(b);
    if (q.event.trigger) {
        // Counted once per pair, however many objects and components hear of it.
        ++owner.stats.triggerEvents;
    } else {
        ++owner.stats.contactEvents;
    }
    DeliverSide(*a, *b, q, false);
    // If a's handlers destroyed either collider, b's side is skipped.
    if (ha && hb) {
        DeliverSide(*b, *a, q, true);
    }
}

void PhysicsWorld::DispatchPending()
{
    // A call made from inside a handler returns at once; the loop already running picks up
    // whatever that handler queued.
    if (IsStepping() || impl->dispatching) {
        return;
    }
    impl->dispatching = true;
    while (!impl->queue.empty()) {
        // Taken off the queue before delivery, since handlers may add entries to it.
        Impl::Queued q = std::move(impl->queue.front());
        impl->queue.pop_front();
        impl->Deliver(q);
    }
    impl->dispatching = false;
    // Retired colliders are dropped only once the queue is empty, because Resolve needs them for
    // the exits still waiting.
    impl->retired.clear();
}

void PhysicsWorld::ForgetContacts(Collider2D& collider)
{
    if (!collider.isInWorld()) {
        return;
    }
    // The resulting exits are only queued here, with zero velocity and no points; DispatchPending
    // delivers them.
    impl->tracker.Forget(collider.physicsId());
    Impl::Queued data;
    impl->Drain(data);
}

void PhysicsWorld::DetachForRebuild(Collider2D& collider, bool keepOwnBody)
{
    if (!collider.isInWorld()) {
        collider.DetachFromBody();
        return;
    }
    // The bodies it touches are woken: new pieces meet only awake bodies in the coming step.
    const auto& pieces = collider.pieces();
    if (!pieces.empty()) {
        // Must come before the detach, which destroys the contacts this walk relies on.
        for (b2ContactEdge* edge = pieces.front()->GetBody()->GetContactList(); edge; edge = edge->next) {
            b2Contact* c = edge->contact;
            if (!c->IsTouching()) {
                continue;
            }
            if (Impl::ColliderOf(c->GetFixtureA()) == &collider ||
                Impl::ColliderOf(c->GetFixtureB()) == &collider) {
                edge->other->SetAwake(true);
            }
        }
    }
    // Detaching makes Box2D call EndContact, which reads this id to hold the touches. The previous
    // value is put back so that one rebuild inside another doesn't cancel the outer hold.
    const uint64_t previous = impl->holding;
    impl->holding = collider.physicsId();
    collider.DetachFromBody(keepOwnBody);
    impl->holding = previous;
}

std::vector<Collider2D*> PhysicsWorld::TouchingColliders(const Collider2D& collider) const
{
    std::vector<Collider2D*> out;
    if (!collider.isInWorld()) {
        return out;
    }
    for (ContactTracker::Key key : impl->tracker.Partners(collider.physicsId())) {
        // Partners that no longer resolve to a live collider are left out.
        if (Collider2D* c = impl->Resolve(key)) {
            out.push_back(c);
        }
    }
    return out;
}

int PhysicsWorld::TouchingCount(const Collider2D& collider) const
{
    // Counted straight from the tracker without resolving partners, so no list is built.
    return collider.isInWorld() ? impl->tracker.CountTouching(collider.physicsId()) : 0;
}

} // namespace engine
