/*
 * Turns a centre, a radius and a strength into impulses on the 2D bodies nearby. `Apply` walks the
 * colliders through `ForEachBody`, works out a `Push` for each and offers it to the hook before
 * falling back to the default impulse. `PushFreeWobzel` and `SwitchOff` stand apart from that
 * path: one throws the character, the other retires a spent object. Nothing is remembered between
 * calls.
 */
#include "hill_objects/common/RadialBlast.h"

#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"

namespace {

// The camera shakes this long and hard when a hazard's blast throws the character.
constexpr float ShakeTime = 0.45f;
constexpr float ShakeIntensity = 0.125f;

} // namespace

engine::Vec2 RadialBlast::Push(engine::Vec3 offset, float radius, float strength)
{
    // Depth counts in the length but not in the result. Offset (3, 4, 0) with radius 10 and
    // strength 2 has length 5 and n (0.6, 0.8), giving ((6 - 3) × 2, (8 - 4) × 2) = (6, 8).
    float length = offset.Length();
    engine::Vec2 n = length > MinOffset ? engine::Vec2{offset.x / length, offset.y / length} : engine::Vec2{};
    return {(n.x * radius - offset.x) * strength, (n.y * radius - offset.y) * strength};
}

int RadialBlast::ForEachBody(engine::Vec2 centre, float radius,
                             const std::function<void(engine::Collider2D&, engine::Rigidbody2D&)>& visit)
{
    engine::PhysicsWorld& world = engine::Engine::Current().Service<engine::PhysicsWorld>();
    // Bodies are looked up again per collider: a visit may destroy or change what comes later.
    std::vector<engine::Handle<engine::Collider2D>> inRange;
    for (engine::Collider2D* collider : world.OverlapCircleAll(centre, radius)) {
        inRange.emplace_back(collider);
    }
    int count = 0;
    for (const auto& handle : inRange) {
        engine::Collider2D* collider = handle.Get();
        engine::Rigidbody2D* body =
            collider != nullptr ? collider->gameObject()->GetComponent<engine::Rigidbody2D>() : nullptr;
        // A collider destroyed by an earlier visit ends up here too, and neither case is counted.
        if (body == nullptr) {
            continue;
        }
        visit(*collider, *body);
        ++count;
    }
    return count;
}

int RadialBlast::Apply(engine::Vec3 centre, float radius, float strength, const BodyHook& hook)
{
    return ForEachBody(centre.xy(), radius, [&](engine::Collider2D& collider, engine::Rigidbody2D& body) {
        engine::Vec2 push = Push(collider.transform()->position() - centre, radius, strength);
        // An empty hook is tested first because calling an empty `std::function` throws.
        if (!hook || !hook(collider, body, push)) {
            body.AddForceAtPosition(push, centre.xy(), engine::ForceMode2D::Impulse);
        }
    });
}

void RadialBlast::PushFreeWobzel(engine::Rigidbody2D& body, engine::Vec2 push, engine::Vec3 centre)
{
    // Must come before the impulse: a kinematic body does not answer to forces.
    body.SetBodyType(engine::RigidbodyType2D::Dynamic);
    body.AddForceAtPosition(push, centre.xy(), engine::ForceMode2D::Impulse);
    RunCharacter* wobzel = RunContext::Current().Character();
    if (FollowTarget* follower = wobzel != nullptr ? wobzel->CameraFollower() : nullptr) {
        follower->DoShake(ShakeTime, ShakeIntensity);
    }
}

void RadialBlast::SwitchOff(engine::GameObject& object)
{
    if (auto* collider = object.GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(false);
    }
    if (auto* renderer = object.GetComponent<engine::Renderer>()) {
        renderer->SetEnabled(false);
    }
    // Held so that the object does not fall or drift once its collider is off.
    if (auto* body = object.GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}
