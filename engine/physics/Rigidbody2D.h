#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsBodyLink.h"
#include "engine/scene/Component.h"

namespace engine {

enum class RigidbodyType2D {
    Dynamic,
    Kinematic,
    Static
};

// How a force call acts: spread over the fixed step, or at once as a change of momentum.
enum class ForceMode2D {
    Force,
    Impulse
};

// Freeze flags; combine with |.
enum RigidbodyConstraints2D : uint32_t {
    RigidbodyConstraintsNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezeRotation = 4,
    FreezePosition = FreezePositionX | FreezePositionY,
    FreezeAll = FreezePosition | FreezeRotation,
};

// A simulated body. Colliders on this object and on children without a nearer rigidbody move
// with it. A dynamic body follows its transform when code writes the transform (or an ancestor's)
// and writes its pose back after every fixed step. A kinematic body follows its transform before
// every step, whatever moved it (code, a tween, a parent body such as a ride's seat), and its pose
// is never written back over it: only the move its own velocity made is added. Teleports keep the
// turn count (the new angle is the nearest one showing the transform's rotation), so jointed bodies
// never flip across 0/360 degrees. Settings are kept while disabled and re-applied when the body is
// created again. Mass is 1 by default, whatever the colliders' sizes.
// Pools: when its object is deactivated the body is parked (taken out of the simulation, its
// pieces and shapes kept) and it comes back at its transform's pose with no velocity and no force
// left from its earlier life, unless code set a velocity meanwhile; nothing is rebuilt unless
// shapes or scales changed. Disabling only this component keeps the velocity for the next enable.
class Rigidbody2D final : public Cloneable<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    void OnEnable() override;
    void OnDisable() override;

    RigidbodyType2D bodyType() const { return type; }
    // Switches type at run time (deferred while the world steps); velocities are kept.
    void SetBodyType(RigidbodyType2D value);

    float mass() const { return bodyMass; }
    // Mass in mass units (> 0); the rotational inertia scales with it.
    void SetMass(float value);
    float gravityScale() const { return gravity; }
    void SetGravityScale(float value);
    // Linear drag per second: each fixed step h divides the velocity by (1 + h * drag).
    float drag() const { return linearDrag; }
    void SetDrag(float value);
    float angularDrag() const { return rotationalDrag; }
    void SetAngularDrag(float value);

    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 value);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // World pose of the body (its object's position and z rotation in degrees).
    Vec2 position() const;
    float rotation() const;
    // Teleports the body keeping its velocity; the transform follows at once.
    void SetPosition(Vec2 value);
    // Turns the body to the nearest angle showing `degrees` (350 on a body at -20 gives -10).
    void SetRotation(float degrees);

    bool IsAwake() const;
    // Waking keeps velocities; putting to sleep zeroes them (read them first for a snapshot).
    void SetAwake(bool awake);
    void Sleep() { SetAwake(false); }
    void WakeUp() { SetAwake(true); }

    uint32_t constraints() const { return freeze; }
    void SetConstraints(uint32_t flags);
    bool freezeRotation() const { return (freeze & FreezeRotation) != 0; }
    void SetFreezeRotation(bool value);

    // Centre of mass in the body's local space, and in world space.
    Vec2 centerOfMass() const;
    Vec2 worldCenterOfMass() const;
    // Overrides the centre of mass (local space); kept across collider changes.
    void SetCenterOfMass(Vec2 local);

    // Continuous force (for the coming fixed step) or impulse at the centre of mass, world units.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Force given in the body's local axes.
    void AddRelativeForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    // Torque (or angular impulse) about the centre of mass, counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Velocity of a world point fixed to the body.
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    // True while the body takes part in the simulation (enabled on an active object).
    bool simulated() const { return Live() != nullptr; }

    // Physics-world internals.
    PhysicsBodyLink& bodyLink() { return link; }
    // The simulated body, or nullptr (none, or parked with its inactive object).
    b2Body* body() const { return Live(); }
    // Re-applies mass, centre and inertia after the body's fixtures or type changed.
    void ApplyMass();
    // Physics damping for the given fixed step and sub-step count, so that a whole step divides
    // the velocity by (1 + h * drag).
    void ApplyDamping(float h, int subSteps);

private:
    b2Body* Live() const { return parked ? nullptr : link.body; }
    void CreateBody();
    void DestroyBody();
    // Takes the body out of the simulation with its inactive object, and brings it back.
    void Park();
    void Unpark();
    // Drag or constraints changed: the world looks at the body at the next step.
    void NoteSettingsChanged();

    PhysicsBodyLink link;
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    float bodyMass = 1.0f;
    float gravity = 1.0f;
    float linearDrag = 0.0f;
    float rotationalDrag = 0.05f;
    uint32_t freeze = RigidbodyConstraintsNone;
    bool centerOverridden = false;
    Vec2 centerOverride;
    bool parked = false;
    // Velocities asked for while no body is simulated, applied at creation or when unparked.
    bool pendingSet = false;
    Vec2 pendingVelocity;
    float pendingAngularVelocity = 0.0f;
    // What the body's damping was last worked out from (the sums are only redone when it changes).
    struct DampingInputs {
        const b2Body* body = nullptr;
        float h = 0.0f;
        int subSteps = 0;
        float linearDrag = -1.0f;
        float rotationalDrag = -1.0f;
        bool operator==(const DampingInputs&) const = default;
    } damping;
};

} // namespace engine
