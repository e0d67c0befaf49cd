#pragma once

#include <memory>
#include <optional>

#include "engine/base/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// A copy of the physics world at one moment, in a world of its own: every body (type, pose,
// velocities, damping, gravity scale, bullet, fixed rotation, awake), every piece (shape, density,
// friction, bounciness, filter, trigger, and the layer its collider had) and every joint. It steps
// straight on the physics engine with the same sub-steps and solver iterations as the live world,
// and the same layer matrix, with no transforms, events or effectors: the bare simulation's price,
// for benchmarks that set a whole frame beside it. Nothing in the live world changes.
class PhysicsSnapshot {
public:
    // Copies the world as it is now, to be stepped by fixed steps of h seconds; call between steps
    // (not while the live world is stepping).
    PhysicsSnapshot(PhysicsWorld& source, float h);
    ~PhysicsSnapshot();
    PhysicsSnapshot(const PhysicsSnapshot&) = delete;
    PhysicsSnapshot& operator=(const PhysicsSnapshot&) = delete;

    // Advances the copy by one fixed step, in the sub-steps the live world takes for it.
    void Step();

    // Bodies copied (the live world's ground body included).
    int bodyCount() const;
    int pieceCount() const;
    int jointCount() const;
    // Joints of a kind the copy does not know, left out.
    int skippedJoints() const;
    // Where the copy of the body is now (world units); none for a body not in the world when copied.
    std::optional<Vec2> PositionOf(const Rigidbody2D& body) const;
    // Contacts the copy holds now.
    int contactCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
