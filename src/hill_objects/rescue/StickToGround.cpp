/*
 * Pins a part to the hill's surface. Awake builds the layer mask once; after that each unpaused
 * Update runs Stick, which casts the ray, refreshes `lastHit` and corrects a local copy of the
 * position. The transform is written once at the end, and only if a rule changed the copy.
 */
#include "hill_objects/rescue/StickToGround.h"

#include <limits>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunContext.h"

namespace {

constexpr const char* GroundName = "Chunk";
// The engine's layer that rays ignore.
constexpr int IgnoreRaycastLayer = 2;

} // namespace

uint32_t StickToGround::GroundMask()
{
    const engine::PhysicsLayers& layers = engine::PhysicsWorld::Get().layers();
    uint32_t mask = engine::PhysicsLayers::AllLayers;
    for (const char* name : {"Slug", "UI"}) {
        const int layer = layers.NameToLayer(name);
        // An unknown layer name gives a negative number, which must not reach the shift.
        if (layer >= 0) {
            mask &= ~(1u << static_cast<unsigned>(layer));
        }
    }
    return mask & ~(1u << IgnoreRaycastLayer);
}

void StickToGround::Awake()
{
    hitMask = GroundMask();
}

void StickToGround::Update()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    Stick();
}

void StickToGround::Stick()
{
    engine::Transform* t = transform();
    engine::Vec3 at = t->position();
    const std::vector<engine::RaycastHit2D> found = engine::PhysicsWorld::Get().RaycastAll(
        at.xy(), {0.0f, -1.0f}, std::numeric_limits<float>::infinity(), hitMask);
    hits = static_cast<int>(found.size());
    for (const engine::RaycastHit2D& hit : found) {
        if (hit.collider->gameObject()->name() == GroundName) {
            lastHit = {hit.collider, hit.point, hit.normal};
            // Hits come nearest first, so the first match is the surface. Without a match the
            // earlier hit stays and still sets the height.
            break;
        }
    }
    bool moved = false;
    if (lastHit.collider) {
        at.y = lastHit.point.y + groundGap;
        moved = true;
    }
    if (const engine::Transform* behind = behindTransform.Get()) {
        const float behindX = behind->position().x;
        // With the part behind at x = 10, a part at 10.1 is under 10.2 and goes to 10.5; one at
        // 10.3 stays.
        if (at.x < behindX + behindMargin) {
            at.x = behindX + behindSpacing;
            moved = true;
        }
    }
    if (moved) {
        t->SetPosition(at);
    }
}
