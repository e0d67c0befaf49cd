#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/EngineService.h"

class b2World;
class b2Body;

namespace engine {

class AreaEffector2D;
class Collider2D;
class Joint2D;
class PlatformEffector2D;
class Rigidbody2D;
struct PhysicsBodyLink;

// Counters of the last fixed step, for probes and benchmarks.
struct PhysicsStepStats {
    int subSteps = 0;
    int bodies = 0;
    int contactEvents = 0;
    int triggerEvents = 0;
    // Stay hooks called (one per component reached).
    int stayCalls = 0;
};

// The one physics world, stepped once per fixed step whatever the game pauses. A step: colliders
// whose nearest body changed (a reparent) move to it; bodies whose transforms were written by code,
// and every kinematic body, are moved to them; the world advances in sub-steps; dynamic bodies write
// their poses back (kinematic ones add only their own move); contact and
// trigger events queued during the step are delivered to the colliders' objects (and their
// bodies' objects); world edits asked for meanwhile run.
// Get it with PhysicsWorld::Get() (the running engine's service).
class PhysicsWorld final : public EngineService {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The running engine's physics world.
    static PhysicsWorld& Get();

    void OnFixedStep(float h) override;
    // Moves every body (velocities, joints and contacts kept, so no events follow) with the world.
    void OnShiftOrigin(Vec2 delta) override;
    // Advances the world by one fixed step of h seconds (as the engine does in its fixed phase).
    void Step(float h);

    // Gravity in world units per second squared.
    Vec2 gravity() const;
    void SetGravity(Vec2 value);
    // Fastest speed (units/s) that sub-stepping keeps free of the engine's per-step move cap.
    // The default 240 gives two sub-steps at 60 steps per second.
    float maxUnclampedSpeed() const { return unclampedSpeed; }
    void SetMaxUnclampedSpeed(float unitsPerSecond);
    // Sub-steps used for a fixed step of h seconds.
    int SubStepsFor(float h) const;
    // Solver iterations per sub-step.
    int velocityIterations = 8;
    int positionIterations = 3;
    // Whether queries report triggers (on by default).
    bool queriesHitTriggers = true;

    PhysicsLayers& layers() { return layerTable; }
    const PhysicsLayers& layers() const { return layerTable; }

    // Queries. Masks are layer bit masks (PhysicsLayers::GetMask); colliders whose object layer is
    // outside the mask are skipped. Each collider appears once.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius,
                                              uint32_t layerMask = PhysicsLayers::AllLayers) const;
    // Box of full size, rotated by angle degrees about its centre.
    std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                           uint32_t layerMask = PhysicsLayers::AllLayers) const;
    Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = PhysicsLayers::AllLayers) const;
    std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = PhysicsLayers::AllLayers) const;
    // Every hit along the ray, nearest first; an infinite distance casts without limit.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity(),
                                         uint32_t layerMask = PhysicsLayers::AllLayers) const;
    // The nearest hit, or an empty hit.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                         uint32_t layerMask = PhysicsLayers::AllLayers) const;
    // Active colliders that move with a rigidbody.
    std::vector<Collider2D*> CollidersWithBodies() const;

    // True while the world advances (edits are deferred until the step ends).
    bool IsStepping() const;
    // Runs the edit now, or after the step when the world is stepping.
    void RunOrDefer(std::function<void()> edit);
    const PhysicsStepStats& lastStep() const { return stats; }

    // Internals used by the physics components.
    b2World& world();
    b2Body* groundBody();
    void AddCollider(Collider2D& collider);
    // Ends the collider's contacts (exits delivered at once when not stepping) and forgets it.
    void RemoveCollider(Collider2D& collider);
    // Ends the collider's contacts with exits but keeps it registered.
    void ForgetContacts(Collider2D& collider);
    // Takes the collider's pieces off their body before they are built again (on another body, or
    // with a new shape or pose). The touches they end are held until the next step: pairs touching
    // again then go on without an exit or a second enter, the others exit. The bodies it touched
    // are woken so that the new pieces meet them. With keepOwnBody its own static body stays (see
    // Collider2D::DetachFromBody).
    void DetachForRebuild(Collider2D& collider, bool keepOwnBody = false);
    // A parked collider's shape or kind changed: it is looked at again at the next step.
    void NoteColliderPending(Collider2D& collider);
    void AddBodyLink(PhysicsBodyLink& link);
    void RemoveBodyLink(PhysicsBodyLink& link);
    // A listed body's drag, type or constraints changed, or it came back from a pool: it is looked
    // at at the next step even if nothing writes its transform.
    void NoteBodyPending(PhysicsBodyLink& link);
    void AddJoint(Joint2D& joint);
    void RemoveJoint(Joint2D& joint);
    // Creates the b2 joints of enabled joints whose bodies now exist.
    void EnsureJoints();
    void AddAreaEffector(AreaEffector2D& effector);
    void RemoveAreaEffector(AreaEffector2D& effector);
    // Re-attaches colliders on and under the object whose nearest body changed.
    void ReattachColliders(GameObject& root);
    // Colliders touching this one now (reporting pairs only).
    std::vector<Collider2D*> TouchingColliders(const Collider2D& collider) const;
    int TouchingCount(const Collider2D& collider) const;
    // Delivers queued events now when that is safe (not stepping, not already delivering).
    void DispatchPending();

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
    PhysicsLayers layerTable;
    float unclampedSpeed = 240.0f;
    PhysicsStepStats stats;
};

} // namespace engine
