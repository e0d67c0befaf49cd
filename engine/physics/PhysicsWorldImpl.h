#pragma once

// Private to the physics module: the world's state, shared by the world's source files (stepping
// and bookkeeping, contacts and their delivery, queries).

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class GameObject;
class Transform;

struct PhysicsWorld::Impl final : public b2ContactListener,
                                  public b2ContactFilter,
                                  public b2DestructionListener {
    // A collider-pair event with what the handlers get to see, oriented from pair side a to side b.
    struct Queued {
        ContactTracker::Event event;
        Vec2 relativeVelocity;              // velocity of b relative to a
        std::vector<ContactPoint2D> points; // normals point from a to b
    };

    explicit Impl(PhysicsWorld& worldOwner);

    // The collider a piece belongs to (nullptr for pieces of no collider).
    static Collider2D* ColliderOf(b2Fixture* f)
    {
        return f ? reinterpret_cast<Collider2D*>(f->GetUserData().pointer) : nullptr;
    }

    // b2ContactFilter
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    // b2ContactListener
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    // b2DestructionListener
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // Moves the tracker's new events to the delivery queue, each with the given data.
    void Drain(const Queued& data);
    // A registered collider, or one removed while its events still wait for delivery.
    Collider2D* Resolve(uint64_t id) const;
    // The touching contact points between two colliders, oldest contact last.
    static std::vector<ContactPoint2D> PointsBetween(const Collider2D& a, const Collider2D& b);
    // Queues a stay for each pair that kept touching, with its current points.
    void QueueStays();
    // Pairs held while their colliders were rebuilt and not touching again end with exits.
    void ReleaseHeld();
    void Deliver(const Queued& q);
    void DeliverSide(Collider2D& self, Collider2D& other, const Queued& q, bool selfIsB);
    void DeliverTo(GameObject& object, const Queued& q, Collider2D& other, const Collision2D& collision);

    // Re-filters pieces whose layer changed and rebuilds colliders whose body or pose on it changed.
    // Looks at every collider only after a layer change; otherwise at the colliders under transforms
    // code wrote and those set aside for another look.
    void RefreshColliders(bool matrixChanged);
    // Takes the engine's list of code writes and gathers the registered colliders at or under them
    // into writtenColliders, each once, by registration order.
    void GatherWrittenColliders();
    // The checks of one collider that is in the world; a parked or inactive one whose transform or
    // shape changed is set aside for a later step.
    void RefreshCollider(Collider2D& c, bool matrixChanged, std::vector<Collider2D*>& rebuild);
    // Teleports bodies whose transforms code wrote; sets drag. Returns bodies with frozen axes.
    // Visits, in the order of the list of links, the bodies under transforms code wrote (with a
    // rigidbody, or the own static bodies of written colliders), the kinematic bodies and those with
    // a frozen axis, and the ones noted pending: a body nobody wrote costs nothing. Every body with a
    // rigidbody is visited when the step's length or sub-steps differ from the last step's (its
    // drag depends on them), or when code wrote meanwhile.
    struct Frozen {
        b2Body* body;
        uint32_t flags;
        b2Vec2 position;
    };
    const std::vector<Frozen>& SyncBodiesFromTransforms(float h, int subSteps);
    void SyncBody(PhysicsBodyLink& link, float h, int subSteps, std::vector<Frozen>& frozen);
    // Puts the link in the list of bodies placed at every step, or takes it out.
    void SetEveryStep(PhysicsBodyLink& link, bool every);
    // Lists the link (with a rigidbody) for the next step.
    void AddPending(PhysicsBodyLink& link);
    // Whether the link is in the list of links.
    bool IsListed(const PhysicsBodyLink& link) const
    {
        return link.slot < links.size() && links[link.slot] == &link;
    }
    // Restores the frozen coordinates after a sub-step.
    static void HoldFrozenAxes(const std::vector<Frozen>& frozen);
    // Writes body poses back to the transforms, parents first.
    void WriteBackPoses();
    void RunDeferred();

    PhysicsWorld& owner;
    b2World world;
    b2Body* ground = nullptr;
    ContactTracker tracker;
    uint64_t nextId = 1;
    std::unordered_map<uint64_t, Handle<Collider2D>> colliders;
    // Colliders removed while their events still wait for delivery.
    std::unordered_map<uint64_t, Handle<Collider2D>> retired;
    // Removing a link leaves a gap (nullptr) that passes over the list skip; gaps are closed in one
    // pass once they are many, so the others keep their order and removal costs the same however
    // many bodies there are.
    std::vector<PhysicsBodyLink*> links;
    size_t linkGaps = 0;
    void CompactLinks();
    // The links with a rigidbody, in the same order (the others follow a static body's transform
    // and are visited only when it was written); gaps as in links.
    std::vector<PhysicsBodyLink*> movingLinks;
    size_t movingGaps = 0;
    // Links with a rigidbody placed at every step whatever is written: kinematic bodies follow their
    // transform whatever moved it, frozen axes are held at every sub-step. In no order.
    std::vector<PhysicsBodyLink*> everyStepLinks;
    // Links with a rigidbody to look at at the next step (see NoteBodyPending), each once.
    std::vector<PhysicsBodyLink*> pendingLinks;
    // Step length and sub-steps the bodies' drag was last worked out for.
    float syncedStep = 0.0f;
    int syncedSubSteps = 0;
    // Layer changes seen at the last step, and whether a collider out of the simulation then had a
    // layer other than its pieces' (every collider is looked at until none has).
    uint64_t layerEditsSeen = 0;
    bool staleLayers = false;
    // Colliders to look at again at the next step whatever is written (parked or inactive ones whose
    // transform or shape changed), by id.
    std::vector<uint64_t> recheck;
    std::vector<Handle<Joint2D>> joints;
    // Lists every step fills, kept so a step allocates nothing once they have grown.
    std::vector<Frozen> frozenScratch;
    std::vector<std::pair<int, PhysicsBodyLink*>> writeScratch;
    std::vector<PhysicsBodyLink*> writeOrder;
    std::vector<size_t> depthStarts;
    std::vector<Handle<Joint2D>> buildScratch;
    std::vector<Transform*> writtenScratch;
    std::vector<GameObject*> walkScratch;
    std::vector<Collider2D*> writtenColliders;
    // The rigidbodies found with them (in walk order, possibly twice).
    std::vector<Rigidbody2D*> writtenBodies;
    // The same by handle, once a rebuild may have run code that removes colliders.
    std::vector<Handle<Collider2D>> writtenHandles;
    std::vector<Handle<Rigidbody2D>> writtenBodyHandles;
    std::vector<PhysicsBodyLink*> syncScratch;
    std::vector<PhysicsBodyLink*> staticScratch;
    bool writtenByHandle = false;
    std::vector<Collider2D*> rebuildScratch;
    std::vector<Handle<Collider2D>> rebuildHandles;
    // Delivery's lists, one per nesting level (a handler may step or deliver again): a deque, so a
    // deeper level added meanwhile leaves the outer ones where they are.
    std::deque<std::vector<Handle<Component>>> targetScratch;
    std::deque<Collision2D> collisionScratch;
    size_t deliverDepth = 0;
    size_t sideDepth = 0;
    std::vector<Handle<AreaEffector2D>> areaEffectors;
    std::vector<std::function<void()>> deferred;
    std::deque<Queued> queue;
    bool stepping = false;
    bool dispatching = false;
    uint64_t layersRevision = 0;
    // Collider whose pieces are being taken down for a rebuild: the touches they end are held.
    uint64_t holding = 0;
};

} // namespace engine
