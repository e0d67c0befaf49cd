// PhysicsWorld: the fixed step (transform and body sync, sub-steps, deferred edits) and the
// registration of colliders, bodies, joints and effectors.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/base/GapList.h"
#include "engine/physics/AreaEffector2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace physics_units;

namespace {
// Poses closer than this (world units, radians) count as the same.
constexpr float PoseEpsilon = 1e-6f;

// The collider or the rigidbody a component is, looked up once for both (the walk over written
// objects meets every component on them).
struct PhysicsComponent {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
};

PhysicsComponent PhysicsComponentOf(Component* component)
{
    const auto slot = static_cast<size_t>(detail::ComponentClassSlot(*component));
    const auto verdict = [component, slot]<class T>(T*) -> T* {
        std::vector<uint8_t>& verdicts = detail::CastVerdicts<T>();
        if (slot < verdicts.size() && verdicts[slot] != 0) {
            return verdicts[slot] == 1 ? static_cast<T*>(component) : nullptr;
        }
        return ComponentCast<T>(component); // learns the class's verdict
    };
    PhysicsComponent found;
    found.collider = verdict(static_cast<Collider2D*>(nullptr));
    if (found.collider == nullptr) {
        found.rigidbody = verdict(static_cast<Rigidbody2D*>(nullptr));
    }
    return found;
}

// Orders colliders by registration; a list already in that order (the usual case) is only checked.
void SortByPhysicsId(std::vector<Collider2D*>& colliders)
{
    const auto byId = [](const Collider2D* a, const Collider2D* b) {
        return a->physicsId() < b->physicsId();
    };
    if (!std::is_sorted(colliders.begin(), colliders.end(), byId)) {
        std::sort(colliders.begin(), colliders.end(), byId);
    }
}
} // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& worldOwner) : owner(worldOwner), world(b2Vec2(0.0f, -9.81f))
{
    world.SetContactListener(this);
    world.SetContactFilter(this);
    world.SetDestructionListener(this);
    world.SetAutoClearForces(false);
    b2BodyDef def;
    ground = world.CreateBody(&def);
}

void PhysicsWorld::Impl::SayGoodbye(b2Joint* joint)
{
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
        j->OnJointLost();
    }
}

void PhysicsWorld::Impl::SayGoodbye(b2Fixture* fixture)
{
    if (Collider2D* c = ColliderOf(fixture)) {
        c->ForgetPiece(fixture);
    }
}

void PhysicsWorld::Impl::GatherWrittenColliders()
{
    writtenColliders.clear();
    writtenBodies.clear();
    writtenScratch.clear();
    if (Engine::HasCurrent()) {
        Engine::Current().TakeBodyWrites(writtenScratch);
    }
    std::vector<GameObject*>& stack = walkScratch;
    for (Transform* t : writtenScratch) {
        stack.clear();
        stack.push_back(t->gameObject());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            o->ForEachComponent([this](Component* component) {
                const PhysicsComponent found = PhysicsComponentOf(component);
                if (found.collider != nullptr && found.collider->isInWorld()) {
                    writtenColliders.push_back(found.collider);
                } else if (found.rigidbody != nullptr) {
                    writtenBodies.push_back(found.rigidbody);
                }
            });
            for (const auto& child : o->children()) {
                if (child->hasPhysicsBelow()) {
                    stack.push_back(child.get());
                }
            }
        }
    }
    // A collider under several written transforms is looked at once. Written in the order they were
    // made, as they mostly are, the list needs no sort.
    SortByPhysicsId(writtenColliders);
    writtenColliders.erase(std::unique(writtenColliders.begin(), writtenColliders.end()),
                           writtenColliders.end());
}

void PhysicsWorld::Impl::RefreshCollider(Collider2D& c, bool matrixChanged, std::vector<Collider2D*>& rebuild)
{
    if (c.isParked() || !c.isActiveAndEnabled()) {
        // Checked once it is back; until then it is looked at again at every step.
        if (c.gameObject()->layer() != c.cachedLayer()) {
            staleLayers = true;
        }
        if (c.rebuildPending || c.transform()->ChangeStamp() != c.checkedStamp) {
            recheck.push_back(c.physicsId());
        }
        return;
    }
    const int layer = c.gameObject()->layer();
    if (layer != c.cachedLayer() || matrixChanged) {
        c.SetCachedLayer(layer);
        for (b2Fixture* f : c.pieces()) {
            f->Refilter();
        }
    }
    // A code write to the transform or an ancestor may have reparented it (another nearest
    // body) or moved it on its body.
    if (c.rebuildPending) {
        rebuild.push_back(&c);
        return;
    }
    const uint64_t stamp = c.transform()->ChangeStamp();
    if (stamp == c.checkedStamp) {
        return;
    }
    c.checkedStamp = stamp;
    // Another nearest body, or another pose or scale on the same one (its own object's scale
    // included).
    if (c.NearestBody() != c.attachedRigidbody() || c.RelativePoseChanged()) {
        rebuild.push_back(&c);
    }
}

void PhysicsWorld::Impl::RefreshColliders(bool matrixChanged)
{
    GatherWrittenColliders();
    std::vector<Collider2D*>& rebuild = rebuildScratch;
    rebuild.clear();
    // Without a layer change anywhere, a collider whose transform nobody wrote and that was not set
    // aside has nothing to refresh: its layer, stamp and shape are as at its last check.
    const uint64_t layerEdits = GameObject::LayerEditCount();
    const bool everyCollider = matrixChanged || staleLayers || layerEdits != layerEditsSeen;
    layerEditsSeen = layerEdits;
    if (everyCollider) {
        staleLayers = false;
        recheck.clear();
        for (auto& [id, handle] : colliders) {
            if (Collider2D* c = handle.Get()) {
                RefreshCollider(*c, matrixChanged, rebuild);
            }
        }
    } else {
        std::vector<Collider2D*>& candidates = writtenColliders;
        const size_t written = candidates.size();
        for (uint64_t id : recheck) {
            if (Collider2D* c = Resolve(id); c != nullptr && c->isInWorld() && c->physicsId() == id) {
                candidates.push_back(c);
            }
        }
        recheck.clear();
        if (candidates.size() != written) {
            SortByPhysicsId(candidates);
            candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
        }
        for (Collider2D* c : candidates) {
            RefreshCollider(*c, false, rebuild);
        }
    }
    // Rebuilt in registration order, so the run does not depend on hashing.
    SortByPhysicsId(rebuild);
    // Rebuilding may deliver touches whose handlers remove colliders.
    writtenByHandle = !rebuild.empty();
    if (writtenByHandle) {
        writtenHandles.assign(writtenColliders.begin(), writtenColliders.end());
        writtenBodyHandles.assign(writtenBodies.begin(), writtenBodies.end());
    }
    std::vector<Handle<Collider2D>>& handles = rebuildHandles;
    handles.assign(rebuild.begin(), rebuild.end());
    for (const auto& handle : handles) {
        if (Collider2D* c = handle.Get(); c && c->isInWorld()) {
            c->Reattach();
        }
    }
    handles.clear();
}

void PhysicsWorld::Impl::SyncBody(PhysicsBodyLink& link, float h, int subSteps, std::vector<Frozen>& frozen)
{
    b2Body* body = link.body;
    if (!body->IsEnabled()) {
        return; // parked with its inactive object
    }
    Transform* t = link.object->transform();
    const uint64_t stamp = t->ChangeStamp();
    // Kinematic bodies follow their transform every step, whatever moved it (code, a tween, a
    // parent body); others only when code wrote it (physics write-back does not count).
    const bool kinematic = body->GetType() == b2_kinematicBody;
    if (stamp != link.stamp || kinematic) {
        link.stamp = stamp;
        const b2Vec2 target = ToB2(t->position().xy());
        // The z angle alone: the same float eulerAngles().z gives, without the x and y angles.
        const float angle = NearestAngle(body->GetAngle(), t->rotation().EulerAngleZ());
        const bool moved = b2DistanceSquared(target, body->GetPosition()) > PoseEpsilon * PoseEpsilon ||
                           std::fabs(angle - body->GetAngle()) > PoseEpsilon;
        if (moved) {
            body->SetTransform(target, angle);
            if (body->GetType() == b2_dynamicBody) {
                body->SetAwake(true);
            }
        }
    }
    link.stepStartX = body->GetPosition().x;
    link.stepStartY = body->GetPosition().y;
    link.stepStartAngle = body->GetAngle();
    if (Rigidbody2D* rb = link.rigidbody) {
        rb->ApplyDamping(h, subSteps);
        const bool frozenAxis = (rb->constraints() & FreezePosition) != 0;
        if (frozenAxis) {
            frozen.push_back({body, rb->constraints(), body->GetPosition()});
        }
        SetEveryStep(link, kinematic || frozenAxis);
    }
}

void PhysicsWorld::Impl::SetEveryStep(PhysicsBodyLink& link, bool every)
{
    const bool listed =
        link.everyStepSlot < everyStepLinks.size() && everyStepLinks[link.everyStepSlot] == &link;
    if (every == listed) {
        return;
    }
    if (every) {
        link.everyStepSlot = everyStepLinks.size();
        everyStepLinks.push_back(&link);
        return;
    }
    PhysicsBodyLink* last = everyStepLinks.back();
    everyStepLinks[link.everyStepSlot] = last;
    last->everyStepSlot = link.everyStepSlot;
    everyStepLinks.pop_back();
    link.everyStepSlot = SIZE_MAX;
}

void PhysicsWorld::Impl::AddPending(PhysicsBodyLink& link)
{
    if (!link.pendingListed) {
        link.pendingListed = true;
        pendingLinks.push_back(&link);
    }
}

const std::vector<PhysicsWorld::Impl::Frozen>& PhysicsWorld::Impl::SyncBodiesFromTransforms(float h,
                                                                                            int subSteps)
{
    std::vector<Frozen>& frozen = frozenScratch;
    frozen.clear();
    // The own static bodies of written colliders; the rest kept their transforms' stamps.
    std::vector<PhysicsBodyLink*>& statics = staticScratch;
    statics.clear();
    const auto addStatic = [this, &statics](Collider2D* c) {
        PhysicsBodyLink* link = c != nullptr && c->isInWorld() ? c->ownBodyLink() : nullptr;
        if (link != nullptr && link->rigidbody == nullptr && IsListed(*link)) {
            statics.push_back(link);
        }
    };
    if (writtenByHandle) {
        for (const Handle<Collider2D>& written : writtenHandles) {
            addStatic(written.Get());
        }
    } else {
        for (Collider2D* c : writtenColliders) {
            addStatic(c);
        }
    }
    const auto bySlot = [](const PhysicsBodyLink* a, const PhysicsBodyLink* b) { return a->slot < b->slot; };
    std::sort(statics.begin(), statics.end(), bySlot);

    // The bodies with a rigidbody to look at, each marked once.
    std::vector<PhysicsBodyLink*>& marked = syncScratch;
    marked.clear();
    const auto mark = [this, &marked](PhysicsBodyLink* link) {
        if (link != nullptr && !link->syncMarked && IsListed(*link)) {
            link->syncMarked = true;
            marked.push_back(link);
        }
    };
    // A body's drag is worked out for the step's length and sub-steps; code that wrote transforms
    // after they were gathered (while colliders were rebuilt) leaves stamps the gathering missed.
    // Either way every body is looked at, as it always could be.
    const bool everyBody = h != syncedStep || subSteps != syncedSubSteps ||
                           (Engine::HasCurrent() && Engine::Current().HasBodyWrites());
    syncedStep = h;
    syncedSubSteps = subSteps;
    if (!everyBody) {
        if (writtenByHandle) {
            for (const Handle<Rigidbody2D>& written : writtenBodyHandles) {
                Rigidbody2D* rb = written.Get();
                mark(rb != nullptr ? &rb->bodyLink() : nullptr);
            }
        } else {
            for (Rigidbody2D* rb : writtenBodies) {
                mark(&rb->bodyLink());
            }
        }
        for (PhysicsBodyLink* link : everyStepLinks) {
            mark(link);
        }
        for (PhysicsBodyLink* link : pendingLinks) {
            mark(link);
        }
    }
    for (PhysicsBodyLink* link : pendingLinks) {
        link->pendingListed = false;
    }
    pendingLinks.clear();
    // In the order of the list of links, as by a pass over every link: a few marked bodies are
    // sorted; many are picked up by a pass over the bodies with a rigidbody, which is in that order.
    const size_t movingCount = movingLinks.size() - movingGaps;
    const bool sweep = everyBody || marked.size() * 8 >= movingCount;
    if (sweep) {
        marked.clear();
        for (PhysicsBodyLink* moving : movingLinks) {
            if (moving != nullptr && (everyBody || moving->syncMarked)) {
                moving->syncMarked = false;
                marked.push_back(moving);
            }
        }
    } else {
        for (PhysicsBodyLink* link : marked) {
            link->syncMarked = false;
        }
        std::sort(marked.begin(), marked.end(), bySlot);
    }
    // Both lists follow the order of links: merged, the bodies are placed in that order.
    size_t s = 0;
    for (PhysicsBodyLink* moving : marked) {
        for (; s < statics.size() && statics[s]->slot < moving->slot; ++s) {
            SyncBody(*statics[s], h, subSteps, frozen);
        }
        SyncBody(*moving, h, subSteps, frozen);
    }
    for (; s < statics.size(); ++s) {
        SyncBody(*statics[s], h, subSteps, frozen);
    }
    writtenColliders.clear();
    writtenBodies.clear();
    writtenHandles.clear();
    writtenBodyHandles.clear();
    writtenByHandle = false;
    return frozen;
}

void PhysicsWorld::Impl::HoldFrozenAxes(const std::vector<Frozen>& frozen)
{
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

void PhysicsWorld::Impl::WriteBackPoses()
{
    // Poses go back to the transforms without counting as code writes, parents before children so
    // a child is not carried off by its parent's write. A sleeping body under a parent is written
    // too: the parent may have moved it. A kinematic body never overwrites its transform: only the
    // move its own velocity made in this step is added, on top of wherever its parents carried it.
    std::vector<std::pair<int, PhysicsBodyLink*>>& writes = writeScratch;
    writes.clear();
    int deepest = 0;
    for (PhysicsBodyLink* link : movingLinks) {
        if (link == nullptr || !link->rigidbody || link->body->GetType() == b2_staticBody ||
            !link->body->IsEnabled()) {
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
        deepest = std::max(deepest, depth);
    }
    // By depth, each depth in the order of the links (a stable sort by depth, counted out).
    std::vector<PhysicsBodyLink*>& order = writeOrder;
    order.resize(writes.size());
    if (deepest == 0) {
        for (size_t i = 0; i < writes.size(); ++i) {
            order[i] = writes[i].second;
        }
    } else {
        std::vector<size_t>& next = depthStarts;
        next.assign(static_cast<size_t>(deepest) + 2, 0);
        for (const auto& entry : writes) {
            ++next[static_cast<size_t>(entry.first) + 1];
        }
        for (size_t d = 1; d < next.size(); ++d) {
            next[d] += next[d - 1];
        }
        for (const auto& entry : writes) {
            order[next[static_cast<size_t>(entry.first)]++] = entry.second;
        }
    }
    for (PhysicsBodyLink* link : order) {
        const b2Body* body = link->body;
        Transform* t = link->object->transform();
        if (body->GetType() == b2_kinematicBody) {
            const Vec2 moved(body->GetPosition().x - link->stepStartX,
                             body->GetPosition().y - link->stepStartY);
            const float turned = body->GetAngle() - link->stepStartAngle;
            if (moved.SqrLength() <= PoseEpsilon * PoseEpsilon && std::fabs(turned) <= PoseEpsilon) {
                continue;
            }
            t->SetWorldPoseFromPhysics(t->position().xy() + moved,
                                       t->rotation().EulerAngleZ() + ToDegrees(turned));
            continue;
        }
        t->SetWorldPoseFromPhysics(FromB2(body->GetPosition()), ToDegrees(body->GetAngle()));
    }
}

void PhysicsWorld::Impl::RunDeferred()
{
    while (!deferred.empty()) {
        std::vector<std::function<void()>> edits;
        edits.swap(deferred);
        for (auto& edit : edits) {
            edit();
        }
    }
}

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld()
{
    // Whatever still points into the world must let go before it disappears.
    for (PhysicsBodyLink* link : impl->links) {
        if (link != nullptr) {
            link->body = nullptr;
            link->slot = SIZE_MAX;
            link->movingSlot = SIZE_MAX;
            link->everyStepSlot = SIZE_MAX;
            link->pendingListed = false;
        }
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

void PhysicsWorld::OnShiftOrigin(Vec2 delta)
{
    // Bodies, joint anchors on the world, contacts and the broad phase all move together; the
    // transforms were moved by the engine without counting as code writes.
    RunOrDefer([this, delta] { impl->world.ShiftOrigin(ToB2(-delta)); });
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
    // Layer changes and matrix edits re-filter the pieces; reparented and moved child colliders
    // are rebuilt on their nearest body.
    const bool matrixChanged = layerTable.revision() != impl->layersRevision;
    impl->layersRevision = layerTable.revision();
    impl->RefreshColliders(matrixChanged);

    // Bodies whose transforms code wrote since the last step jump there, keeping their velocity.
    const int subSteps = SubStepsFor(h);
    const std::vector<Impl::Frozen>& frozen = impl->SyncBodiesFromTransforms(h, subSteps);
    for (const auto& e : impl->areaEffectors) {
        if (AreaEffector2D* effector = e.Get(); effector && effector->isActiveAndEnabled()) {
            effector->ApplyForces();
        }
    }

    impl->stepping = true;
    const float subH = h / static_cast<float>(subSteps);
    for (int i = 0; i < subSteps; ++i) {
        impl->world.Step(subH, velocityIterations, positionIterations);
        if (i == 0) {
            // Rebuilt pieces found their contacts in the first sub-step; held pairs not touching
            // again have ended.
            impl->ReleaseHeld();
        }
        Impl::HoldFrozenAxes(frozen);
    }
    impl->world.ClearForces();
    impl->stepping = false;
    stats.subSteps = subSteps;
    stats.bodies = static_cast<int>(impl->links.size() - impl->linkGaps);

    impl->WriteBackPoses();
    impl->QueueStays();
    DispatchPending();
    impl->RunDeferred();
    EnsureJoints();
}

void PhysicsWorld::AddCollider(Collider2D& collider)
{
    const uint64_t id = impl->nextId++;
    collider.SetPhysicsId(id);
    collider.gameObject()->MarkPhysicsBelow();
    collider.SetCachedLayer(collider.gameObject()->layer());
    collider.checkedStamp = collider.transform()->ChangeStamp();
    impl->colliders[id] = Handle<Collider2D>(&collider);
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
    std::vector<PhysicsBodyLink*>& links = impl->links;
    if (link.slot < links.size() && links[link.slot] == &link) {
        return;
    }
    link.slot = links.size();
    links.push_back(&link);
    if (link.rigidbody != nullptr) {
        link.movingSlot = impl->movingLinks.size();
        impl->movingLinks.push_back(&link);
        // Its object's writes (and its ancestors') are listed for the step from now on.
        link.object->MarkPhysicsBelow();
        impl->AddPending(link);
    }
}

void PhysicsWorld::NoteBodyPending(PhysicsBodyLink& link)
{
    if (link.rigidbody != nullptr && impl->IsListed(link)) {
        impl->AddPending(link);
    }
}

void PhysicsWorld::NoteColliderPending(Collider2D& collider)
{
    if (collider.isInWorld()) {
        impl->recheck.push_back(collider.physicsId());
    }
}

void PhysicsWorld::RemoveBodyLink(PhysicsBodyLink& link)
{
    std::vector<PhysicsBodyLink*>& links = impl->links;
    if (link.slot >= links.size() || links[link.slot] != &link) {
        return;
    }
    links[link.slot] = nullptr;
    link.slot = SIZE_MAX;
    ++impl->linkGaps;
    std::vector<PhysicsBodyLink*>& moving = impl->movingLinks;
    if (link.movingSlot < moving.size() && moving[link.movingSlot] == &link) {
        moving[link.movingSlot] = nullptr;
        ++impl->movingGaps;
    }
    link.movingSlot = SIZE_MAX;
    impl->SetEveryStep(link, false);
    if (link.pendingListed) {
        link.pendingListed = false;
        std::erase(impl->pendingLinks, &link);
    }
    if (impl->linkGaps > 64 && impl->linkGaps * 2 > links.size()) {
        impl->CompactLinks(); // amortised: as many removals happened since the last pass
    }
}

void PhysicsWorld::Impl::CompactLinks()
{
    CloseGaps(links, linkGaps, [](PhysicsBodyLink& link) -> size_t& { return link.slot; });
    CloseGaps(movingLinks, movingGaps, [](PhysicsBodyLink& link) -> size_t& { return link.movingSlot; });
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
    // Building may add or remove joints, so the ones to build are picked first.
    std::vector<Handle<Joint2D>>& pending = impl->buildScratch;
    pending.clear();
    for (const Handle<Joint2D>& h : impl->joints) {
        if (Joint2D* j = h.Get(); j && !j->isBuilt() && j->isActiveAndEnabled()) {
            pending.push_back(h);
        }
    }
    if (pending.empty()) {
        return;
    }
    const std::vector<Handle<Joint2D>> list = std::move(pending);
    pending.clear();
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
        // Parked ones are checked once they are back.
        if (c->isInWorld() && !c->isParked() && c->NearestBody() != c->attachedRigidbody()) {
            c->Reattach();
        }
    }
}

} // namespace engine
