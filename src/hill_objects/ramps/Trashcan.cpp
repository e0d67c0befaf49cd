/*
 * On unpaused frames until it bursts, the can compares the character's x with its own. The burst
 * kicks the "Front" and "Lid" bodies, throws the trash and last runs the character's launch check.
 * A missing child only drops its own share of the effect, so the launch check still runs.
 */
#include "hill_objects/ramps/Trashcan.h"

#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/hazards/TrashDebris.h"

namespace {

constexpr engine::Vec2 PartKick{15.0f, 10.0f};
constexpr float PartSpin = -360.0f;

} // namespace

void Trashcan::BurstPart(engine::Transform* part, engine::Vec2 impulse, bool makeDynamic)
{
    auto* body = part != nullptr ? part->GetComponent<engine::Rigidbody2D>() : nullptr;
    if (body == nullptr) {
        return;
    }
    // The type has to change before the impulse, which a body that is not dynamic would ignore.
    if (makeDynamic) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
    }
    body->AddForce(impulse, engine::ForceMode2D::Impulse);
    // The spin is set, not added, so it does not depend on the part's mass or earlier rotation.
    body->SetAngularVelocity(PartSpin);
}

void Trashcan::Update()
{
    if (RunContext::Current().IsPaused() || isTriggered) {
        return;
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    // A can at x = 20 opens once the character is past 18, at whatever height.
    if (wobzel != nullptr &&
        wobzel->Self().transform()->position().x > transform()->position().x - OpenDistance) {
        Trigger();
    }
}

void Trashcan::Trigger()
{
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    BurstPart(transform()->Find("Front"), PartKick, false);
    BurstPart(transform()->Find("Lid"), PartKick, false);
    SpawnDebris();
    if (RunCharacter* wobzel = RunContext::Current().Character()) {
        wobzel->CheckLaunch("Trashcan");
    }
}

void Trashcan::SpawnDebris()
{
    engine::Transform* items = transform()->Find("Front/Items");
    if (items == nullptr) {
        return;
    }
    // The child's up direction aims the trash, so turning "Front/Items" turns the spray.
    TrashDebris::Spawn(TrashDebris::TrashcanPieces(TrashTemplate), items->position(), items->up().xy());
}
