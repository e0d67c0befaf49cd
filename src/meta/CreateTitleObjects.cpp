/*
 * Fills a set of parent transforms with randomly chosen props and settles each one on the ground
 * under it. Setup clears the parents, then draws a position and a template for each prop, creates
 * it and hands it to a raycast for its height. The ground colliders must therefore exist before
 * Setup runs.
 */
#include "meta/CreateTitleObjects.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "meta/TitleObjectOffset.h"

namespace {

// Drops a placed prop straight down onto the first hill ground below it.
void PutOnGround(engine::Transform& prop)
{
    const engine::Vec3 origin = prop.position();
    const engine::Vec3 down = prop.up() * -1.0f;
    // Solid colliders and triggers without an edge collider are passed over. If no hit qualifies,
    // the prop stays at the height it was given.
    for (const engine::RaycastHit2D& hit : engine::PhysicsWorld::Get().RaycastAll(origin.xy(), down.xy())) {
        if (hit.collider == nullptr || !hit.collider->isTrigger() ||
            hit.collider->gameObject()->GetComponent<engine::EdgeCollider2D>() == nullptr) {
            continue;
        }
        // The hit point is in world space, so it is set first and read back as a local position,
        // where the offset and depth apply.
        prop.SetPosition({hit.point.x, hit.point.y, 0.0f});
        engine::Vec3 local = prop.localPosition();
        if (const auto* offset = prop.gameObject()->GetComponent<TitleObjectOffset>()) {
            local.y += offset->Offset;
        }
        local.z = CreateTitleObjects::PropZ;
        prop.SetLocalPosition(local);
        return;
    }
}

} // namespace

void CreateTitleObjects::Awake()
{
    if (setupWhenCreated) {
        Setup();
    }
}

void CreateTitleObjects::Setup()
{
    for (const auto& parent : parents) {
        Cleanup(parent.Get());
    }
    if (templates.empty()) {
        return;
    }
    // A new source for each call makes a second Setup with the same settings repeat the same
    // draws.
    engine::RandomSource random(seed);
    engine::Engine& eng = engine::Engine::Current();
    for (const auto& handle : parents) {
        engine::Transform* parent = handle.Get();
        if (parent == nullptr) {
            continue;
        }
        for (int i = 0; i < amount; ++i) {
            const float x = random.Range(minX, maxX);
            const std::string& name = templates[random.Choice(templates.size())];
            engine::GameObject* prop = eng.Instantiate(name, parent->gameObject());
            if (prop == nullptr) {
                continue;
            }
            engine::Transform* placed = prop->transform();
            placed->SetLocalPosition({x, 0.0f, PropZ});
            placed->SetLocalRotation(engine::Quat::Identity());
            placed->SetLocalScale(engine::Vec3::One());
            PutOnGround(*placed);
        }
    }
}

void CreateTitleObjects::Cleanup(engine::Transform* t)
{
    if (t == nullptr) {
        return;
    }
    engine::Engine& eng = engine::Engine::Current();
    // The loop ends on the child count, so each child must be gone at once; a deferred destroy
    // would keep it running forever.
    while (t->childCount() > 0) {
        eng.DestroyImmediate(t->GetChild(t->childCount() - 1)->gameObject());
    }
}
