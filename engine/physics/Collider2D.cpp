#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonDecomposer.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

using namespace physics_units;

namespace {

// Pose of the body's object: points are placed relative to it.
struct Frame {
    Vec2 position;
    float angle = 0.0f; // radians
    // Its cosine and sine, taken once for all the points placed in it.
    float cos = 1.0f;
    float sin = 0.0f;
};

Frame FrameOf(const Transform& t)
{
    const float angle = ToRadians(t.rotation().EulerAngleZ());
    return {t.position().xy(), angle, std::cos(angle), std::sin(angle)};
}

Vec2 ToFrame(const Frame& frame, Vec2 world)
{
    const Vec2 d = world - frame.position;
    return {frame.cos * d.x + frame.sin * d.y, -frame.sin * d.x + frame.cos * d.y};
}

// Adds a point to a chain's line unless it is not finite or closer to the last one than the physics
// engine accepts in a chain.
void Weld(std::vector<b2Vec2>& line, Vec2 p)
{
    const float minDistance = b2_linearSlop * 1.25f;
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        return;
    }
    if (line.empty() || b2DistanceSquared(line.back(), ToB2(p)) > minDistance * minDistance) {
        line.push_back(ToB2(p));
    }
}

// The line of the chain being built, kept from build to build (the physics engine copies it).
std::vector<b2Vec2>& ChainScratch()
{
    static thread_local std::vector<b2Vec2> line;
    return line;
}

} // namespace

Collider2D::Collider2D(const Collider2D& other)
    : Component(other), trigger(other.trigger), shapeOffset(other.shapeOffset), material(other.material),
      shapeDensity(other.shapeDensity), effectorUse(other.effectorUse)
{}

Collider2D::~Collider2D()
{
    // Normally the pieces went at OnDisable; this covers a component dropped without it.
    if (isInWorld() && Engine::HasCurrent()) {
        if (PhysicsWorld* world = Engine::Current().FindService<PhysicsWorld>()) {
            world->RemoveCollider(*this);
        }
    }
}

void Collider2D::OnEnable()
{
    PhysicsWorld::Get().RunOrDefer([h = Handle<Collider2D>(this)] {
        Collider2D* self = h.Get();
        if (!self || !self->isActiveAndEnabled()) {
            return;
        }
        if (self->isInWorld()) {
            self->Unpark();
            return;
        }
        PhysicsWorld::Get().AddCollider(*self);
        self->AttachToBody();
    });
}

void Collider2D::OnDisable()
{
    if (!isInWorld()) {
        return;
    }
    auto leave = [](Collider2D& self) {
        PhysicsWorld& world = PhysicsWorld::Get();
        if (self.ParksWithItsBody()) {
            self.Park();
        } else {
            world.RemoveCollider(self);
        }
    };
    PhysicsWorld& world = PhysicsWorld::Get();
    if (world.IsStepping()) {
        world.RunOrDefer([h = Handle<Collider2D>(this), leave] {
            if (Collider2D* self = h.Get(); self && !self->isActiveAndEnabled() && self->isInWorld()) {
                leave(*self);
            }
        });
        return;
    }
    leave(*this);
}

bool Collider2D::ParksWithItsBody() const
{
    if (gameObject()->activeInHierarchy() || parked) {
        return false; // only the component was disabled
    }
    if (body != nullptr) {
        return true; // its own static body parks with it
    }
    const Rigidbody2D* rb = attached.Get();
    return rb != nullptr && !rb->gameObject()->activeInHierarchy();
}

void Collider2D::Park()
{
    PhysicsWorld& world = PhysicsWorld::Get();
    // Its touches end now (exits to the objects still active); its pieces stay on the body, which
    // leaves the simulation with its object.
    world.ForgetContacts(*this);
    parked = true;
    if (body != nullptr) {
        body->SetEnabled(false);
    }
    world.DispatchPending();
}

void Collider2D::Unpark()
{
    if (!parked) {
        return;
    }
    parked = false;
    if (body != nullptr) {
        const Transform* t = transform();
        body->SetTransform(ToB2(t->position().xy()), NearestAngle(body->GetAngle(), t->eulerAngles().z));
        ownLink.stamp = t->ChangeStamp();
        body->SetEnabled(true);
    } else if (fixtures.empty()) {
        // Its body went while it was parked (destroyed, or moved to another object).
        AttachToBody();
    }
    // A body that is still parked comes back on its own; changes of shape, scale or nearest body
    // made meanwhile are built at the next step.
}

Rigidbody2D* Collider2D::NearestBody() const
{
    // Asked for every moved collider at every step. The answer changes only with an edit the
    // structure count sees (a reparenting, an activation, a body made or dropped, ...), so it is
    // kept between them; the count starts above 0, so an unfilled cache never matches.
    const uint64_t edits = GameObject::StructureEditCount();
    if (edits == nearestStamp) {
        return nearestCache;
    }
    nearestCache = ClimbToNearestBody();
    nearestStamp = edits;
    return nearestCache;
}

Rigidbody2D* Collider2D::ClimbToNearestBody() const
{
    // An object's first body answers without a list of its bodies being built; the list is built
    // only for an object with several.
    for (const GameObject* o = gameObject(); o != nullptr; o = o->parent()) {
        Rigidbody2D* first = o->GetComponent<Rigidbody2D>();
        if (first == nullptr) {
            continue;
        }
        if (first->isActiveAndEnabled() && first->body() != nullptr) {
            return first;
        }
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>()) {
            if (rb->isActiveAndEnabled() && rb->body() != nullptr) {
                return rb;
            }
        }
    }
    return nullptr;
}

void Collider2D::AttachToBody()
{
    if (!fixtures.empty()) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    if (body != nullptr) {
        // Its kept own body, empty: placed as a new one would be, its link listed last again.
        layerCache = gameObject()->layer();
        Transform* t = transform();
        body->SetTransform(ToB2(t->position().xy()), ToRadians(t->eulerAngles().z));
        ownLink.stamp = t->ChangeStamp();
        ownLink.stepStartX = ownLink.stepStartY = ownLink.stepStartAngle = 0.0f;
        world.AddBodyLink(ownLink);
        BuildPieces(body);
        return;
    }
    layerCache = gameObject()->layer();
    if (Rigidbody2D* rb = NearestBody()) {
        attached = rb;
        BuildPieces(rb->body());
        rb->ApplyMass();
        // New pieces meet other bodies only while their body is awake (or the others are).
        rb->body()->SetAwake(true);
        return;
    }
    attached.Reset();
    Transform* t = transform();
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(t->position().xy());
    def.angle = ToRadians(t->eulerAngles().z);
    ownLink = {};
    ownLink.object = gameObject();
    ownLink.ownerCollider = this;
    ownLink.stamp = t->ChangeStamp();
    def.userData.pointer = reinterpret_cast<uintptr_t>(&ownLink);
    body = world.world().CreateBody(&def);
    ownLink.body = body;
    world.AddBodyLink(ownLink);
    BuildPieces(body);
}

void Collider2D::Reattach()
{
    rebuildPending = false;
    // A collider that stays on its own static body keeps the body and gets new pieces on it (a
    // ground whose points change at every stretch of the drop): the world sees the same sequence of
    // changes as with a body made anew, at the price of the pieces alone.
    const bool keepBody =
        body != nullptr && body->IsEnabled() && body->GetJointList() == nullptr && NearestBody() == nullptr;
    PhysicsWorld::Get().DetachForRebuild(*this, keepBody);
    AttachToBody();
}

void Collider2D::DetachFromBody(bool keepOwnBody)
{
    PhysicsWorld* world = Engine::HasCurrent() ? Engine::Current().FindService<PhysicsWorld>() : nullptr;
    for (b2Fixture* f : fixtures) {
        f->GetBody()->DestroyFixture(f);
    }
    fixtures.clear();
    if (body != nullptr && keepOwnBody && world) {
        world->RemoveBodyLink(ownLink);
        return;
    }
    if (body != nullptr) {
        if (world) {
            world->RemoveBodyLink(ownLink);
            world->world().DestroyBody(body);
        }
        body = nullptr;
        ownLink.body = nullptr;
    }
    if (Rigidbody2D* rb = attached.Get()) {
        rb->ApplyMass();
    }
    attached.Reset();
}

void Collider2D::BuildPieces(b2Body* target)
{
    const auto* link = reinterpret_cast<const PhysicsBodyLink*>(target->GetUserData().pointer);
    const Transform& bodyTransform = *link->object->transform();
    const Frame frame = FrameOf(bodyTransform);
    const Transform& own = *transform();
    const Vec3 scale = own.lossyScale();
    auto place = [&](Vec2 local) { return ToFrame(frame, own.TransformPoint(Vec3(local, 0.0f)).xy()); };

    builtPosition = place({});
    builtAngle = own.rotation().EulerAngleZ() - bodyTransform.rotation().EulerAngleZ();
    builtScale = {scale.x, scale.y};

    b2FixtureDef def;
    def.friction = friction();
    def.restitution = bounciness();
    def.density = shapeDensity;
    def.isSensor = trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        fixtures.push_back(target->CreateFixture(&def));
    };

    const bool mirrored = scale.x * scale.y < 0.0f;

    if (const LocalLine line = Line(); line.points != nullptr) {
        // One open line, placed point by point as its chain in LocalShapes would be: moved by the
        // offset, through the collider's world pose (read once) into the body's frame.
        const Transform::WorldPose& pose = own.World();
        std::vector<b2Vec2>& welded = ChainScratch();
        welded.clear();
        for (const Vec2& p : *line.points) {
            const Vec3 world =
                pose.position + pose.rotation * Vec3::Scale(pose.scale, Vec3(p + offset(), 0.0f));
            Weld(welded, ToFrame(frame, world.xy()));
        }
        AddChains(welded, line.oneSided, mirrored, def, target);
        return;
    }
    for (const ColliderShape& shape : LocalShapes()) {
        switch (shape.kind) {
        case ColliderShape::Kind::Circle: {
            const float r = shape.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
            if (!(r > 0.0f) || !std::isfinite(r)) {
                break;
            }
            b2CircleShape circle;
            circle.m_p = ToB2(place(shape.center));
            circle.m_radius = r;
            add(circle);
            break;
        }
        case ColliderShape::Kind::Polygon: {
            std::vector<std::vector<Vec2>> placed;
            for (const auto& path : shape.paths) {
                std::vector<Vec2> points;
                points.reserve(path.size());
                for (const Vec2& p : path) {
                    points.push_back(place(p));
                }
                placed.push_back(std::move(points));
            }
            for (const auto& piece : PolygonDecomposer::Decompose(placed, b2_maxPolygonVertices)) {
                b2Vec2 vertices[b2_maxPolygonVertices];
                for (size_t i = 0; i < piece.size(); ++i) {
                    vertices[i] = ToB2(piece[i]);
                }
                b2PolygonShape polygon;
                polygon.Set(vertices, static_cast<int32>(piece.size()));
                add(polygon);
            }
            break;
        }
        case ColliderShape::Kind::Chain: {
            if (shape.paths.empty()) {
                break;
            }
            std::vector<b2Vec2>& line = ChainScratch();
            line.clear();
            for (const Vec2& p : shape.paths.front()) {
                Weld(line, place(p));
            }
            AddChains(line, shape.oneSided, mirrored, def, target);
            break;
        }
        }
    }
}

void Collider2D::AddChains(std::vector<b2Vec2>& line, bool oneSided, bool mirrored, b2FixtureDef& def,
                           b2Body* target)
{
    if (line.size() < 2) {
        Log::Warning("EdgeCollider2D on \"" + gameObject()->name() + "\" needs two distinct points");
        return;
    }
    // Chains collide on one side only, on the right of the direction their points run. A one-sided
    // line faces the left of its local points (above a line drawn left to right): one chain, run
    // backwards, or forwards where the object is mirrored. Otherwise one chain per direction makes
    // the line two-sided while keeping the smooth joins. The ends continue straight so nothing
    // catches on them.
    if (oneSided && !mirrored) {
        std::reverse(line.begin(), line.end());
    }
    for (int pass = 0; pass < (oneSided ? 1 : 2); ++pass) {
        const size_t n = line.size();
        const b2Vec2 before = line[0] + (line[0] - line[1]);
        const b2Vec2 after = line[n - 1] + (line[n - 1] - line[n - 2]);
        b2ChainShape chain;
        chain.CreateChain(line.data(), static_cast<int32>(n), before, after);
        def.shape = &chain;
        fixtures.push_back(target->CreateFixture(&def));
        std::reverse(line.begin(), line.end());
    }
}

void Collider2D::ForgetPiece(b2Fixture* piece)
{
    fixtures.erase(std::remove(fixtures.begin(), fixtures.end(), piece), fixtures.end());
}

void Collider2D::ForgetWorld()
{
    parked = false;
    fixtures.clear();
    body = nullptr;
    ownLink.body = nullptr;
    id = 0;
    attached.Reset();
}

bool Collider2D::RelativePoseChanged() const
{
    b2Body* target = body;
    if (!target && !fixtures.empty()) {
        target = fixtures.front()->GetBody();
    }
    if (!target) {
        return false;
    }
    const auto* link = reinterpret_cast<const PhysicsBodyLink*>(target->GetUserData().pointer);
    const Transform& bodyTransform = *link->object->transform();
    const Transform& own = *transform();
    const Vec3 scale = own.lossyScale();
    const float eps = 1e-4f;
    if (&bodyTransform == &own) {
        // On its own body the collider sits at the body's origin, unturned, now as when it was built
        // (both read 0, or NaN for a pose that is not finite, and neither counts as a move): only
        // its scale can have changed.
        return std::fabs(scale.x - builtScale.x) > eps || std::fabs(scale.y - builtScale.y) > eps;
    }
    const Vec2 position = ToFrame(FrameOf(bodyTransform), own.position().xy());
    const float angle = own.rotation().EulerAngleZ() - bodyTransform.rotation().EulerAngleZ();
    return Vec2::Distance(position, builtPosition) > eps ||
           std::fabs(DeltaAngle(angle, builtAngle)) > 1e-3f || std::fabs(scale.x - builtScale.x) > eps ||
           std::fabs(scale.y - builtScale.y) > eps;
}

void Collider2D::Rebuild()
{
    if (!isInWorld()) {
        return;
    }
    if (parked) {
        rebuildPending = true; // built at the first step after it comes back
        PhysicsWorld::Get().NoteColliderPending(*this);
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    if (!world.IsStepping()) {
        Reattach(); // what the deferred edit would do now, without wrapping it first
        return;
    }
    world.RunOrDefer([h = Handle<Collider2D>(this)] {
        if (Collider2D* self = h.Get(); self && self->isInWorld()) {
            self->Reattach();
        }
    });
}

void Collider2D::GeometryChanged()
{
    Rebuild();
}

void Collider2D::SetTrigger(bool value)
{
    if (trigger == value) {
        return;
    }
    trigger = value;
    if (!isInWorld()) {
        return;
    }
    if (parked) {
        rebuildPending = true; // its touches already ended when it was parked
        PhysicsWorld::Get().NoteColliderPending(*this);
        return;
    }
    PhysicsWorld::Get().RunOrDefer([h = Handle<Collider2D>(this)] {
        Collider2D* self = h.Get();
        if (!self || !self->isInWorld()) {
            return;
        }
        PhysicsWorld& world = PhysicsWorld::Get();
        world.ForgetContacts(*self);
        self->DetachFromBody();
        self->AttachToBody();
        world.DispatchPending();
    });
}

void Collider2D::SetOffset(Vec2 value)
{
    shapeOffset = value;
    GeometryChanged();
}

float Collider2D::friction() const
{
    return material ? material->friction : 0.4f;
}
float Collider2D::bounciness() const
{
    return material ? material->bounciness : 0.0f;
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2DPtr value)
{
    material = std::move(value);
    ApplyMaterial();
}

void Collider2D::ApplyMaterial()
{
    for (b2Fixture* f : fixtures) {
        f->SetFriction(friction());
        f->SetRestitution(bounciness());
    }
    if (fixtures.empty()) {
        return;
    }
    // Live contacts mixed the old values when they began.
    for (b2ContactEdge* edge = fixtures.front()->GetBody()->GetContactList(); edge; edge = edge->next) {
        b2Contact* c = edge->contact;
        const bool ours = std::find(fixtures.begin(), fixtures.end(), c->GetFixtureA()) != fixtures.end() ||
                          std::find(fixtures.begin(), fixtures.end(), c->GetFixtureB()) != fixtures.end();
        if (ours) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

void Collider2D::SetDensity(float value)
{
    shapeDensity = std::max(0.0f, value);
    for (b2Fixture* f : fixtures) {
        f->SetDensity(shapeDensity);
    }
    if (Rigidbody2D* rb = attached.Get()) {
        rb->ApplyMass();
    }
}

void Collider2D::SetUsedByEffector(bool value)
{
    effectorUse = value;
}

Rigidbody2D* Collider2D::attachedRigidbody() const
{
    return attached.Get();
}

Bounds Collider2D::bounds() const
{
    Bounds result;
    bool first = true;
    for (b2Fixture* f : fixtures) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB box;
            shape->ComputeAABB(&box, f->GetBody()->GetTransform(), child);
            const Vec3 lo(box.lowerBound.x, box.lowerBound.y, 0.0f);
            const Vec3 hi(box.upperBound.x, box.upperBound.y, 0.0f);
            if (first) {
                result.center = (lo + hi) * 0.5f;
                result.extents = (hi - lo) * 0.5f;
                first = false;
            } else {
                result.Encapsulate(lo);
                result.Encapsulate(hi);
            }
        }
    }
    if (first) {
        result.center = transform() ? transform()->position() : Vec3();
    }
    return result;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const
{
    for (b2Fixture* f : fixtures) {
        if (f->TestPoint(ToB2(worldPoint))) {
            return true;
        }
    }
    return false;
}

int Collider2D::TouchingCount() const
{
    if (!isInWorld() || !Engine::HasCurrent()) {
        return 0;
    }
    return PhysicsWorld::Get().TouchingCount(*this);
}

} // namespace engine
