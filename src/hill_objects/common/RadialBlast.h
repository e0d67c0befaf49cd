#pragma once

#include <functional>

#include "engine/base/Math.h"

namespace engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
} // namespace engine

// The push of an explosion: every collider within radius R of the centre whose own object carries a 2D
// body is pushed away from the centre with (n × R − Δ) × M, Δ being its object's offset from the centre
// (depth included) and n that offset's unit vector, so a body at distance d gets (R − d) × M and one at
// the centre none. A body is pushed once per collider of its object in range. Used by the start
// explosive, the hill bomb, the small eye, the golden bike's wreck and the vehicles' explosions.
class RadialBlast {
public:
    // Offsets shorter than this have no direction.
    static constexpr float MinOffset = 0.00001f;

    // Decides what one collider in range gets; returns true when it handled the push itself (the
    // default impulse at the centre is then not applied).
    using BodyHook =
        std::function<bool(engine::Collider2D& collider, engine::Rigidbody2D& body, engine::Vec2 push)>;

    // The push for an offset from the centre.
    static engine::Vec2 Push(engine::Vec3 offset, float radius, float strength);
    // Pushes every body in range as an impulse at the centre, unless `hook` takes it. Returns the
    // number of colliders pushed or handed to the hook.
    static int Apply(engine::Vec3 centre, float radius, float strength, const BodyHook& hook = nullptr);
    // Every collider in range whose object carries a body gets `visit`; returns how many.
    static int ForEachBody(engine::Vec2 centre, float radius,
                           const std::function<void(engine::Collider2D&, engine::Rigidbody2D&)>& visit);
    // The push of a hazard's blast on the character while it rides nothing: its body made dynamic, the
    // push at the centre and a short camera shake.
    static void PushFreeWobzel(engine::Rigidbody2D& body, engine::Vec2 push, engine::Vec3 centre);
    // A spent hazard: its collider and renderer off, its body held (kinematic).
    static void SwitchOff(engine::GameObject& object);
};
