/*
 * Eases a part's rotation toward the ground normal, preferring the hit its StickToGround already
 * holds over a ray of its own.
 */
#include "hill_objects/rescue/RotateToTerrain.h"

#include <algorithm>
#include <limits>

#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunContext.h"

void RotateToTerrain::Awake()
{
    parentStick = gameObject()->GetComponentInParent<StickToGround>(true);
    hitMask = StickToGround::GroundMask();
}

void RotateToTerrain::Update()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    Turn(engine::Time::deltaTime());
}

void RotateToTerrain::Turn(float dt)
{
    engine::Transform* t = transform();
    if (const StickToGround* stick = parentStick.Get()) {
        hit = stick->lastHit;
    } else {
        const engine::RaycastHit2D found = engine::PhysicsWorld::Get().Raycast(
            t->position().xy(), {0.0f, -1.0f}, std::numeric_limits<float>::infinity(), hitMask);
        hit = {found.collider, found.point, found.normal};
    }
    // With no ground found the part keeps its present rotation.
    if (!hit.collider) {
        return;
    }
    // The turn that keeps the forward axis and carries the up axis onto the normal.
    const engine::Quat current = t->rotation();
    // FromTo works on world-space directions, so it multiplies from the left, on top of the
    // current rotation.
    const engine::Quat target = engine::Quat::FromTo(t->up(), {hit.normal, 0.0f}) * current;
    // At speed 10 a 0.02 s frame covers 0.2 of the remaining turn; from 0.1 s up the clamp holds
    // the share at 1, so a long frame cannot overshoot.
    t->SetRotation(engine::Quat::Slerp(current, target, std::clamp(speed * dt, 0.0f, 1.0f)));
}
