/*
 * Gives the pieces their timers, sets off the effects and the blast in Start(), then polls in
 * Update() until the last child is gone.
 */
#include "hill_objects/rides/BrokeBike.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/EffectObjects.h"
#include "hill_objects/common/RadialBlast.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "presentation/SoundManager.h"

void BrokeBike::Start()
{
    engine::Engine& eng = engine::Engine::Current();
    // The timers go out before Explosion() adds its sprite under this object, so the sprite does
    // not get the pieces' delay.
    for (int i = 0; i < transform()->childCount(); ++i) {
        eng.Destroy(transform()->GetChild(i)->gameObject(), pieceLifetime);
    }
    Explosion();
    Explode();
}

void BrokeBike::Update()
{
    if (transform()->childCount() == 0) {
        engine::Engine::Current().Destroy(gameObject());
    }
}

void BrokeBike::Explosion()
{
    SoundManager::PlaySound("explosion-other");
    EffectObjects::MakeExplosionObject(ExplosionTemplate, gameObject(), transform()->position(),
                                          {1.0f, 1.0f, 1.0f});
}

void BrokeBike::Explode()
{
    RadialBlast::Apply(transform()->position(), maxRange, multiplier,
                       [](engine::Collider2D& collider, engine::Rigidbody2D&, engine::Vec2) {
                           const std::string& name = collider.gameObject()->name();
                           // Returning true keeps the blast off this collider; false lets it be
                           // pushed.
                           if (name == "Wobzel") {
                               return true;
                           }
                           if (name == "EyeStick_Eye") {
                               // The eye is triggered first and then still falls through to false,
                               // so it is knocked down and pushed by the same blast.
                               if (auto* eye = collider.GetComponent<EyeStickEye>()) {
                                   eye->Trigger(false);
                               }
                           }
                           return false;
                       });
}
