/*
 * Bursts a hill trash can into its front, its lid and a spray of trash, and removes the can once
 * its parts are gone. `Start` finds the two parts, `Trigger` sets off the burst once, and `Update`
 * waits for the parts to disappear. The handles to the parts turn null when these are destroyed,
 * which is how `Update` notices.
 */
#include "hill_objects/hazards/TrashcanHill.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/hazards/TrashDebris.h"
#include "hill_objects/ramps/Trashcan.h"
#include "presentation/SoundManager.h"

namespace {

constexpr engine::Vec2 FrontKick{10.0f, 5.0f};
constexpr engine::Vec2 LidKick{5.0f, 5.0f};
constexpr int TrashPieces = 10;

} // namespace

void TrashcanHill::Start()
{
    front = transform()->Find("Front");
    lid = transform()->Find("Lid");
}

void TrashcanHill::Trigger()
{
    // If neither part is there, for example before `Start` has run, the call does nothing and
    // leaves the can unmarked.
    if (isTriggered || (front.Get() == nullptr && lid.Get() == nullptr)) {
        return;
    }
    isTriggered = true;
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->RunFlag(RunCharacter::Flag::TrashHillHit) = true;
    }
    SoundManager::PlaySound("trash-can");
    Trashcan::BurstPart(front.Get(), FrontKick, true);
    Trashcan::BurstPart(lid.Get(), LidKick, true);
    SpawnDebris();
}

void TrashcanHill::SpawnDebris()
{
    engine::Transform* items = transform()->Find("Front/Items");
    if (items == nullptr) {
        return;
    }
    TrashDebris::Pieces pieces = TrashDebris::TrashcanPieces(TrashTemplate);
    // Overrides the usual trash can burst: 10 pieces instead of 15, and a weakest kick of 1
    // instead of 0.25.
    pieces.count = TrashPieces;
    pieces.minImpulse = 1.0f;
    pieces.maxImpulse = 2.0f;
    // Pieces fly along the items' own up direction, so a tilted can throws them sideways.
    TrashDebris::Spawn(pieces, items->position(), items->up().xy());
}

void TrashcanHill::Update()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    const bool frontGone = front.Get() == nullptr;
    const bool lidGone = lid.Get() == nullptr;
    // A burst can stays until both parts are gone, while one that has not burst goes as soon as
    // either is missing. With only the lid gone, the first waits and the second is destroyed.
    if (isTriggered ? (frontGone && lidGone) : (frontGone || lidGone)) {
        engine::Engine::Current().Destroy(gameObject());
    }
}
