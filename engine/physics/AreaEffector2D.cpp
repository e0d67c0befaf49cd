/*
 * While enabled, the effector is registered with the physics world, and ApplyForces gives the
 * dynamic bodies touching its colliders the same force. The registered flag keeps adding and
 * removing paired.
 */
#include "engine/physics/AreaEffector2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void AreaEffector2D::OnEnable()
{
    if (!registered) {
        PhysicsWorld::Get().AddAreaEffector(*this);
        registered = true;
    }
}

void AreaEffector2D::OnDisable()
{
    if (registered) {
        PhysicsWorld::Get().RemoveAreaEffector(*this);
        registered = false;
    }
}

void AreaEffector2D::ApplyForces()
{
    // With useGlobalAngle off, a forceAngle of 90 on an object turned by 90 gives 180, a push
    // towards negative x.
    const float angle = forceAngle + (useGlobalAngle ? 0.0f : transform()->eulerAngles().z);
    const Vec2 force = Vec2(std::cos(angle * Deg2Rad), std::sin(angle * Deg2Rad)) * forceMagnitude;
    if (force.SqrLength() <= 0.0f) {
        return;
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    std::vector<Rigidbody2D*> pushed;
    for (Collider2D* area : gameObject()->GetComponents<Collider2D>()) {
        if (!area->usedByEffector() || !area->isInWorld()) {
            continue;
        }
        for (Collider2D* other : world.TouchingColliders(*area)) {
            Rigidbody2D* rb = other->attachedRigidbody();
            // A body with several colliders, or touching several areas, is pushed once per call.
            if (!rb || rb->bodyType() != RigidbodyType2D::Dynamic ||
                std::find(pushed.begin(), pushed.end(), rb) != pushed.end()) {
                continue;
            }
            const int layer = other->gameObject()->layer();
            // The range test comes first because shifting a 32-bit value by 32 or more is
            // undefined. Layer 3 tests bit value 8.
            if (useColliderMask && (layer < 0 || layer >= 32 || (colliderMask & (1u << layer)) == 0)) {
                continue;
            }
            // Noted only after the mask test, so a body refused through one collider can still be
            // pushed through another.
            pushed.push_back(rb);
            rb->AddForce(force);
        }
    }
}

} // namespace engine
