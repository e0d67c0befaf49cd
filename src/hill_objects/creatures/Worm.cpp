/*
 * Spits one burst of grubs when the character comes near. `Update` checks the distance until it is
 * in range and starts `SpawnGrubs`, which sets `didSpawn` and spreads the grubs over time;
 * `InitWorm` clears that flag for the next burst.
 */
#include "hill_objects/creatures/Worm.h"

#include "core/EconomyLoader.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "hill_objects/creatures/GroundDistance.h"
#include "presentation/SoundManager.h"

namespace {

// A grub's throw: sideways against the worm's facing, a little up; its clip starts on a random frame.
constexpr float MinSidePush = 0.1f;
constexpr float MaxSidePush = 0.3f;
constexpr float MinUpPush = 0.1f;
constexpr float MaxUpPush = 0.2f;
constexpr int FirstStartFrame = 1;
constexpr int LastStartFrame = 6;

} // namespace

void Worm::Start()
{
    InitWorm();
}

void Worm::InitWorm()
{
    // The facing is kept as the x scale, which `SpawnGrub` reads back to choose the side of the
    // throw.
    const float facing = engine::Random::Value() > 0.5f ? -1.0f : 1.0f;
    transform()->SetLocalScale({facing, 1.0f, 1.0f});
    didSpawn = false;
}

void Worm::Update()
{
    if (didSpawn || RunContext::Current().IsPaused()) {
        return;
    }
    if (GroundDistance::ToCharacter(*transform()) <= SpawnRange) {
        StartRoutine(SpawnGrubs());
    }
}

engine::Routine Worm::SpawnGrubs()
{
    SoundManager::PlaySound("worm-barf");
    // Set before the first wait; otherwise the next update would start a second burst.
    didSpawn = true;
    for (int i = 0; i < GrubCount; ++i) {
        SpawnGrub();
        // The wait also follows the last grub, so the event is sent about 0.8 s after the first.
        co_await engine::WaitGame{GrubSpacing};
    }
    EconomyLoader::TrackEvent("wormBarf");
}

void Worm::SpawnGrub()
{
    engine::Engine& eng = engine::Engine::Current();
    if (!eng.HasTemplate(grubTemplate)) {
        return;
    }
    engine::GameObject* grub = eng.Instantiate(grubTemplate);
    if (grub == nullptr) {
        return;
    }
    grub->SetName("Grub");
    const float s = transform()->localScale().x;
    engine::Transform* t = grub->transform();
    t->SetLocalScale({-s, -s, -s});
    RunHill* hill = RunContext::Current().Hill();
    engine::GameObject* physics = hill != nullptr ? hill->PhysicsContainer() : nullptr;
    t->SetParent(physics != nullptr ? physics->transform() : nullptr, true);
    const engine::Transform* spawn = transform()->Find("Spawn");
    // The world position comes after the parent, so the container's own place does not shift the
    // grub. Without a "Spawn" child it starts at the worm itself.
    t->SetPosition(spawn != nullptr ? spawn->position() : transform()->position());
    t->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(engine::Random::RangeInt(0, 360))});
    if (hill != nullptr) {
        hill->AddObject(*grub);
    }
    if (auto* body = grub->GetComponent<engine::Rigidbody2D>()) {
        // A worm with x scale 1 throws with -0.1 to -0.3, a mirrored one with 0.1 to 0.3.
        const float side = -s * engine::Random::Range(MinSidePush, MaxSidePush);
        const float up = engine::Random::Range(MinUpPush, MaxUpPush);
        body->AddForce({side, up}, engine::ForceMode2D::Impulse);
    }
    if (auto* animator = grub->GetComponent<engine::SpriteAnimator>()) {
        // Different start frames keep the grubs of one burst from moving in step.
        animator->PlayFromFrame("Grub", engine::Random::RangeIntInclusive(FirstStartFrame, LastStartFrame));
    }
}
