/*
 * Bursts once when an object named "Wobzel" collides with it. Trigger sets the flag, switches the
 * object off through RadialBlast, then starts the explosion sprite and the outward push. The
 * object itself outlives the burst: it is destroyed from the callback handed over with the
 * explosion sprite.
 */
#include "hill_objects/hazards/Eye_Small.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/common/RadialBlast.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "presentation/SoundManager.h"

void Eye_Small::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject != nullptr && collision.gameObject->name() == "Wobzel") {
        Trigger();
    }
}

void Eye_Small::Trigger()
{
    if (isTriggered) {
        return;
    }
    // Set before the blast, so another contact or a call made while it runs stops at the check
    // above.
    isTriggered = true;
    RadialBlast::SwitchOff(*gameObject());
    Explosion();
    Explode();
}

void Eye_Small::Explosion()
{
    SoundManager::PlaySound("explosion-tiny");
    // The callback holds a handle, not a pointer, because the eye may already be gone by the time
    // it is called.
    engine::Handle<engine::GameObject> self = gameObject();
    EffectObjects::MakeExplosionObject(
        ExplosionTemplate, gameObject(), transform()->position(), {1.0f, 1.0f, 1.0f},
        [self](engine::SpriteAnimator&, const engine::SpriteAnimationClip&) {
            if (engine::GameObject* eye = self.Get()) {
                engine::Engine::Current().Destroy(eye);
            }
        });
}

void Eye_Small::Explode()
{
    const engine::Vec3 centre = transform()->position();
    // The callback returns true for the character, whose push is settled here, and false for the
    // other bodies.
    RadialBlast::Apply(centre, maxRange, multiplier,
                       [centre](engine::Collider2D& collider, engine::Rigidbody2D& body, engine::Vec2 push) {
                           const std::string& name = collider.gameObject()->name();
                           if (name == "Wobzel") {
                               RunCharacter* wobzel = RunContext::Current().Character();
                               // A character attached to something gets no push of its own from
                               // this blast.
                               if (wobzel == nullptr || wobzel->IsAttached()) {
                                   return true;
                               }
                               // With the factor of 3 a push of (2, 1) becomes (6, 3).
                               RadialBlast::PushFreeWobzel(body, push * WobzelFactor, centre);
                               return true;
                           }
                           if (name == "EyeStick_Eye") {
                               if (auto* eye = collider.GetComponent<EyeStickEye>()) {
                                   // An eye on a stick is set off as well, and still returns false
                                   // like the other bodies.
                                   eye->Trigger(false);
                               }
                           }
                           return false;
                       });
}
