/*
 * Watches the character's offset from the cloud each frame and strikes once when it falls inside a
 * box about the cloud. Update asks Reach for the box size and InReach for the test, then calls
 * TriggerPunch. That sets isTriggered, which ends the watching, sends the push to the character or
 * its ride, and finishes with the counter, clip, lightnings and explosion.
 */
#include "hill_objects/hazards/CloudPunch.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/MagnetOverride.h"
#include "gameplay/RideNames.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/rescue/Fly.h"
#include "presentation/SoundManager.h"

namespace {

constexpr int Lightnings = 3;
// Lightnings stand just behind the cloud.
constexpr float LightningDepth = 1.0f;
constexpr float ExplosionVolume = 0.25f;
constexpr float ExplosionScale = 0.5f;
constexpr float ExplosionDepth = -1.0f;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

// The longer reach needs both the riding flag and an exact name match; a null ride gets the
// regular one.
float CloudPunch::Reach(const RunCharacter& wobzel)
{
    const engine::GameObject* ride = wobzel.LastAttached();
    return const_cast<RunCharacter&>(wobzel).RunFlag(RunCharacter::Flag::RidingAnimal) && ride != nullptr &&
                   ride->name() == RideNames::RescueFly
               ? FLY_DIST
               : REGULAR_DIST;
}

// The area is a box, not a circle: with a reach of 1.5 an offset of (1.5, 1.5) counts although it
// is about 2.1 away. The lower edge is exclusive, so y = -0.25 is out and y = -0.2 is in.
bool CloudPunch::InReach(engine::Vec2 offset, float reach)
{
    return offset.y > -BelowReach && std::fabs(offset.x) <= reach && offset.y <= reach;
}

void CloudPunch::Update()
{
    if (RunContext::Current().IsPaused() || isTriggered) {
        return;
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr) {
        return;
    }
    const engine::Vec2 offset = wobzel->Self().transform()->position().xy() - transform()->position().xy();
    if (InReach(offset, Reach(*wobzel))) {
        TriggerPunch();
    }
}

void CloudPunch::TriggerPunch()
{
    if (isTriggered) {
        return;
    }
    // Set before the character is looked up, so a direct call made without a character also uses
    // up the cloud.
    isTriggered = true;
    RunCharacter* wobzel = RunContext::Current().Character();
    if (wobzel == nullptr) {
        return;
    }
    SoundManager::PlaySound("cloud-punch");
    // LastAttached counts only while the character is attached; otherwise the character is pushed
    // as one without a ride.
    engine::GameObject* ride = wobzel->IsAttached() ? wobzel->LastAttached() : nullptr;
    const engine::Vec2 push{0.0f, PUNCH_FORCE};
    // On these two rides the character takes the push itself, through LaunchWobzel, and the ride
    // gets no force here.
    if (ride == nullptr || Contains(ride->name(), "Flatchy") || Contains(ride->name(), "Bike")) {
        wobzel->LaunchWobzel(push.x, push.y);
    } else if (Fly* fly = ride->GetComponent<Fly>()) {
        fly->PunchFly(push);
    } else {
        // The hamster takes the impulse on its own body, the slug on the body of its "Seat" child,
        // whose MagnetOverride gets the same push. For other rides body stays null: nothing is
        // pushed, but the counter and effects below still follow.
        engine::Rigidbody2D* body = nullptr;
        if (Contains(ride->name(), "RescueHamster")) {
            body = ride->GetComponent<engine::Rigidbody2D>();
        } else if (Contains(ride->name(), "RescueSlug")) {
            if (engine::Transform* seat = ride->transform()->Find("Seat")) {
                body = seat->GetComponent<engine::Rigidbody2D>();
                if (auto* magnet = seat->gameObject()->GetComponentInChildren<MagnetOverride>()) {
                    magnet->RunOverride(push.x, push.y);
                }
            }
        }
        if (body != nullptr) {
            body->AddForce(push, engine::ForceMode2D::Impulse);
        }
    }
    ++wobzel->Count(RunCharacter::HitCounter::CloudPunches);
    if (auto* animator = GetComponent<engine::SpriteAnimator>()) {
        animator->PlayFromStart("CloudPunch");
    }
    SpawnLightning();
    Explosion();
}

void CloudPunch::SpawnLightning()
{
    engine::Engine& eng = engine::Engine::Current();
    if (LightningTemplate.empty() || !eng.HasTemplate(LightningTemplate)) {
        return;
    }
    const engine::Vec3 at = transform()->position();
    for (int i = 0; i < Lightnings; ++i) {
        // The shift is -1 or 0, so bolts about a cloud at x = 10 stand at 9 or 10. With three
        // bolts at least two share a position and differ only by their random turn.
        const auto shift = static_cast<float>(engine::Random::RangeIntInclusive(-1, 0));
        const auto turn = static_cast<float>(engine::Random::RangeIntInclusive(0, 359));
        engine::GameObject* bolt = eng.Instantiate(
            LightningTemplate, {at.x + shift, at.y, at.z + LightningDepth}, engine::Quat::AngleZ(turn));
        if (bolt != nullptr) {
            bolt->SetName("Lightning");
        }
    }
}

void CloudPunch::Explosion()
{
    SoundManager::PlaySound("explosion-other", true, true, 0.0f, ExplosionVolume);
    RunCharacter* wobzel = RunContext::Current().Character();
    // Falls back to the cloud's own position when there is no character.
    engine::Vec3 at = wobzel != nullptr ? wobzel->Self().transform()->position() : transform()->position();
    // The opposite depth direction to the lightnings: from z = 0 the explosion goes to -1 and the
    // bolts to 1.
    at.z += ExplosionDepth;
    EffectObjects::MakeExplosionObject(ExplosionTemplate, nullptr, at,
                                          {ExplosionScale, ExplosionScale, ExplosionScale},
                                          EffectObjects::ExplosionAnimCompleteDefault);
}
