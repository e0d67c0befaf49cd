// PhysicsWorld: overlap and ray queries, and the listing of colliders with bodies.

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/scene/GameObject.h"

namespace engine {

using namespace physics_units;

// The map of colliders has no fixed order, so the result is sorted by physicsId to give callers
// the same order for the same set.
std::vector<Collider2D*> PhysicsWorld::CollidersWithBodies() const
{
    std::vector<Collider2D*> out;
    for (const auto& [id, h] : impl->colliders) {
        // A handle can come back null, so it is tested before the collider is used; colliders
        // without a rigidbody or not active and enabled are left out.
        if (Collider2D* c = h.Get(); c && c->attachedRigidbody() && c->isActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    std::sort(out.begin(), out.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->physicsId() < b->physicsId(); });
    return out;
}

namespace {

// The range test has to come before the shift, because shifting a 32-bit value by a negative count
// or by 32 and more is undefined. A layer outside 0..31 therefore matches no mask; mask 5 accepts
// layers 0 and 2.
bool InMask(uint32_t mask, int layer)
{
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// Gathers every collider whose pieces overlap a query shape, once each, in discovery order.
class OverlapQuery final : public b2QueryCallback {
public:
    // A null queryShape selects the point test, and queryPoint matters only then. The shape is
    // held by pointer, so it must outlive the query.
    OverlapQuery(const b2Shape* queryShape, b2Vec2 queryPoint, uint32_t layerMask, bool withTriggers)
        : shape(queryShape), point(queryPoint), mask(layerMask), triggers(withTriggers)
    {}

    // Box2D calls this for pieces whose broad-phase bounds touch the query box. Returning true on
    // every path keeps the search going; false would end it at the first piece.
    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* c = PhysicsWorld::Impl::ColliderOf(fixture);
        if (!c || (!triggers && fixture->IsSensor()) || !InMask(mask, c->gameObject()->layer())) {
            return true;
        }
        // A collider made of several pieces is reported once per piece, so one already found skips
        // the exact test and is not listed twice.
        if (std::find(found.begin(), found.end(), c) != found.end()) {
            return true;
        }
        // Overlapping bounds do not prove contact, so the real shapes are tested here.
        bool hit = false;
        if (shape) {
            const b2Shape* other = fixture->GetShape();
            b2Transform identity;
            identity.SetIdentity();
            // Chains consist of many child edges and b2TestOverlap compares one child at a time.
            // The query shape is already in world coordinates, hence its identity transform, while
            // the piece needs the transform of its body.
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

    // The returned number steers Box2D: -1 ignores this piece, and 1 carries on with the ray at
    // full length. Returning the fraction would clip the ray there and lose the colliders behind.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override
    {
        Collider2D* c = PhysicsWorld::Impl::ColliderOf(fixture);
        if (!c || (!triggers && fixture->IsSensor()) || !InMask(mask, c->gameObject()->layer())) {
            return -1.0f;
        }
        for (RaycastHit2D& hit : hits) {
            if (hit.collider == c) {
                // Pieces arrive in no order along the ray, so a later report can be the nearer
                // one: fractions 0.6 and then 0.2 for one collider leave 0.2 with its point and
                // normal.
                if (fraction < hit.fraction) {
                    hit.point = FromB2(point);
                    hit.normal = FromB2(normal);
                    hit.fraction = fraction;
                }
                return 1.0f;
            }
        }
        // The distance is not known here; RaycastAll works it out from the fraction once the cast
        // is over.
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
    // Taking the absolute value makes a negative size act like a positive one, and the lower limit
    // keeps a flat box from becoming a polygon without area. A size of (-2, 0) gives half extents
    // of 1 and b2_linearSlop.
    const float hx = std::max(std::fabs(size.x) * 0.5f, b2_linearSlop);
    const float hy = std::max(std::fabs(size.y) * 0.5f, b2_linearSlop);
    b2PolygonShape polygon;
    polygon.SetAsBox(hx, hy, ToB2(center), ToRadians(angle));
    b2AABB box;
    b2Transform identity;
    identity.SetIdentity();
    // The corners already include centre and angle, so bounds taken with an identity transform
    // enclose the turned box.
    polygon.ComputeAABB(&box, identity, 0);
    OverlapQuery query(&polygon, {}, layerMask, queriesHitTriggers);
    impl->world.QueryAABB(&query, box);
    return query.found;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 point, uint32_t layerMask) const
{
    // The small margin only serves to find candidates; TestPoint then decides with the exact
    // point. Box2D edges and chains have no interior, so a point does not find them.
    b2AABB box;
    box.lowerBound = ToB2(point - Vec2(1e-4f, 1e-4f));
    box.upperBound = ToB2(point + Vec2(1e-4f, 1e-4f));
    OverlapQuery query(nullptr, ToB2(point), layerMask, queriesHitTriggers);
    impl->world.QueryAABB(&query, box);
    return query.found;
}

// The front entry is simply the first one the broad phase reported, not the nearest or topmost
// collider.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t layerMask) const
{
    std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                   uint32_t layerMask) const
{
    const Vec2 dir = direction.Normalized();
    // Written as a negation so that a NaN distance is refused too, along with zero and negative
    // ones. A direction that normalizes to zero gives no ray.
    if (dir.SqrLength() <= 0.0f || !(distance > 0.0f)) {
        return {};
    }
    float length = distance;
    // Only infinity gets here, since NaN was refused above. Box2D needs a finite end point, so one
    // is derived from the bounds of the world's pieces.
    if (!std::isfinite(length)) {
        // An unlimited ray only needs to reach past everything in the world.
        length = 1.0f;
        for (const b2Body* b = impl->world.GetBodyList(); b; b = b->GetNext()) {
            // Parked bodies are out of the broad phase: they have no bounds and the ray cannot hit them.
            if (!b->IsEnabled()) {
                continue;
            }
            for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    const b2AABB& box = f->GetAABB(child);
                    // The point of a box farthest from the origin is one of its corners, so four
                    // distances are enough. If the farthest corner is 50 away the ray becomes 51
                    // long, which ends it beyond the box.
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
        // The fraction refers to the length that was cast, so the distance must be computed from
        // that and not from the requested distance. For an unlimited ray of cast length 51, a hit
        // at 0.5 gets distance 25.5 and fraction 0, because a share of an endless ray means
        // nothing.
        hit.distance = hit.fraction * length;
        hit.fraction = std::isfinite(distance) ? hit.fraction : 0.0f;
    }
    // Hits arrive in no useful order. The stable sort puts the nearest first, which Raycast relies
    // on, and leaves equal distances in the order they were reported.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

// This gathers and sorts all hits just to return the first; a miss gives a default-constructed
// RaycastHit2D.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const
{
    std::vector<RaycastHit2D> hits = RaycastAll(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

} // namespace engine
