/*
 * Passing the charge or touching its trigger leads to one latched entry, `TriggerTNT`, which
 * disables the trigger, shows the explosion, spawns the debris and then applies the blast chosen
 * by `isSecondType`. `Start` has to run first, since it settles the range and multiplier both
 * blasts read. The object outlives the blast: the explosion's clip callback destroys it.
 */
#include "hill_objects/ramps/TNT.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/common/RadialBlast.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "hill_objects/hazards/TrashDebris.h"
#include "presentation/SoundManager.h"

namespace {

// The character sets it off this far past it.
constexpr float PassDistance = 0.5f;
constexpr float ExplosionScale = 2.0f;
constexpr int DebrisCount = 15;
constexpr int DebrisSprites = 5;
constexpr float ShakeTime = 0.55f;
constexpr float FirstShake = 0.225f;
constexpr float SecondShake = 0.2f;

} // namespace

void TNT::Start()
{
    bombTrigger = GetComponent<engine::Collider2D>();
    // The second kind overwrites the instance's own fields, so both blasts read the same two
    // names: 15 and 90 here against the defaults of 5 and 5.
    if (isSecondType) {
        maxRange = maxRangeSecond;
        multiplier = multiplierSecond;
    }
}

void TNT::Update()
{
    if (RunContext::Current().IsPaused() || isTriggered) {
        return;
    }
    RunCharacter* wobzel = RunContext::Current().Character();
    // Only x is compared, so a character that flies over without touching the trigger still sets
    // it off. A charge at x = 10 goes off once the character is beyond 10.5.
    if (wobzel != nullptr &&
        wobzel->Self().transform()->position().x > transform()->position().x + PassDistance) {
        TriggerTNT();
    }
}

void TNT::OnTriggerEnter2D(engine::Collider2D& other)
{
    const std::string& name = other.gameObject()->name();
    if (name == "Wobzel" || name == "Bike") {
        TriggerTNT();
    }
}

void TNT::TriggerTNT()
{
    if (isTriggered) {
        return;
    }
    // Latched before any effect, so a second call, from the trigger or the next frame, returns at
    // once.
    isTriggered = true;
    if (engine::Collider2D* trigger = bombTrigger.Get()) {
        trigger->SetEnabled(false);
    }
    // The first kind lets the character react to the power before `Explode` pushes any bodies. Its
    // renderer is switched off because the object itself lives on until the clip callback destroys
    // it.
    if (!isSecondType) {
        if (RunCharacter* wobzel = RunContext::Current().Character()) {
            wobzel->CheckTNT(powerMultiplier);
        }
        if (auto* renderer = GetComponent<engine::Renderer>()) {
            renderer->SetEnabled(false);
        }
    }
    Explosion();
    SpawnDebris();
    if (isSecondType) {
        Explode2();
    } else {
        Explode();
    }
}

void TNT::Explosion()
{
    SoundManager::PlaySound(explosionSound);
    // The callback holds a handle instead of a raw pointer, because the object may already be gone
    // when the clip reports; `Get` is checked before the destroy.
    engine::Handle<engine::GameObject> self = gameObject();
    EffectObjects::MakeExplosionObject(
        ExplosionTemplate, gameObject(), transform()->position(),
        {ExplosionScale, ExplosionScale, ExplosionScale},
        [self](engine::SpriteAnimator&, const engine::SpriteAnimationClip&) {
            if (engine::GameObject* explosive = self.Get()) {
                engine::Engine::Current().Destroy(explosive);
            }
        });
}

void TNT::SpawnDebris()
{
    TrashDebris::Pieces pieces;
    pieces.templateName = DebrisTemplate;
    pieces.count = DebrisCount;
    pieces.spritePrefix = "TNTDebris";
    pieces.spriteCount = DebrisSprites;
    pieces.spreadX = {-0.5f, 0.5f};
    pieces.spreadY = {1.0f, 1.5f};
    TrashDebris::Spawn(pieces, transform()->position(), {0.0f, 1.0f});
}

void TNT::Explode()
{
    // The strength is the product of both factors, 5 × 1 = 5 by default. The callback adds no
    // force of its own; it triggers an "EyeStick_Eye" in range and returns false for each body.
    RadialBlast::Apply(transform()->position(), maxRange, multiplier * powerMultiplier,
                       [](engine::Collider2D& collider, engine::Rigidbody2D&, engine::Vec2) {
                           if (collider.gameObject()->name() == "EyeStick_Eye") {
                               if (auto* eye = collider.GetComponent<EyeStickEye>()) {
                                   eye->Trigger(false);
                               }
                           }
                           return false;
                       });
    RunCharacter* wobzel = RunContext::Current().Character();
    if (FollowTarget* follower = wobzel != nullptr ? wobzel->CameraFollower() : nullptr) {
        follower->DoShake(ShakeTime, FirstShake);
    }
}

void TNT::Explode2()
{
    BoostBlast(transform()->position().xy(), maxRange, multiplier * powerMultiplier);
}

void TNT::BoostBlast(engine::Vec2 centre, float radius, float strength)
{
    // The impulse ignores where the body lies relative to the centre: at 90 × 1 a body at the rim
    // gets the same (90, 90) as one in the middle.
    RadialBlast::ForEachBody(
        centre, radius, [strength](engine::Collider2D& collider, engine::Rigidbody2D& body) {
            // The character is looked up only for a collider named "Wobzel". For other bodies the
            // pointer stays null, which skips both the body type change and the shake.
            RunCharacter* wobzel =
                collider.gameObject()->name() == "Wobzel" ? RunContext::Current().Character() : nullptr;
            // This has to come before the impulse, since a body that is not dynamic does not
            // respond to forces. An attached character keeps its body type.
            if (wobzel != nullptr && !wobzel->IsAttached()) {
                // A free character may be held still; the boost must move it.
                body.SetBodyType(engine::RigidbodyType2D::Dynamic);
            }
            body.AddForce({strength, strength}, engine::ForceMode2D::Impulse);
            if (FollowTarget* follower = wobzel != nullptr ? wobzel->CameraFollower() : nullptr) {
                follower->DoShake(ShakeTime, SecondShake);
            }
        });
}
