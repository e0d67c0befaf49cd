/*
 * Stages the effects around a rescue creature: a tweened entrance, a cluster of explosions at
 * pick-up, and a closing explosion with optional debris. Positions are read once at the moment of
 * the call, so later movement does not shift an effect. Spawned objects go under the creature's
 * parent rather than the creature, so they do not depend on it staying alive.
 */
#include "hill_objects/RescueRideLife.h"

#include "core/ManagerUtilities.h"
#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "hill_objects/RideProtocol.h"
#include "gameplay/Wobzel.h"
#include "presentation/SoundManager.h"

void RescueRideLife::FlyIn(engine::GameObject& creature, void (*onArrive)(engine::GameObject&))
{
    Wobzel* wobzel = RideProtocol::Character();
    engine::Transform* t = creature.transform();
    // Without a character there is nothing to fly to: the creature stays where it is and
    // `onArrive` is not called.
    if (wobzel == nullptr) {
        return;
    }
    // The creature heads for where the character is now, not where it will be in 0.75 s. A
    // character at (10, 5) gives a start of (18, 20.36) and an end of (10, 6.75).
    const engine::Vec3 w = wobzel->transform()->position();
    t->SetPosition({w.x + 8.0f, w.y + 15.36f, t->position().z});
    t->SetRotation(engine::Quat::Identity());
    SoundManager::PlaySound("shark-fly-in");
    engine::Tweens::MoveX(t, w.x, 0.75f).SetEase(engine::Ease::Linear);
    engine::GameObject* self = &creature;
    // The three tweens run for the same 0.75 s, and this one alone carries the callback, so the
    // arrival is reported once.
    engine::Tweens::MoveY(t, w.y + 1.75f, 0.75f).SetEase(engine::Ease::Linear).OnComplete([self, onArrive] {
        onArrive(*self);
    });
    // A full turn ends at the orientation it began with, so the mode and the relative flag are
    // needed to make it spin at all.
    engine::Tweens::Rotate(t, 360.0f, 0.75f, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear)
        .SetRelative(true);
}

void RescueRideLife::AttachBurst(engine::GameObject& creature, const std::string& explosionTemplate)
{
    SoundManager::PlaySound("explosion-tiny");
    const engine::Vec3 at = creature.transform()->position();
    for (int i = 0; i < 8; ++i) {
        // One draw serves all three axes, so the explosions differ in size but keep their
        // proportions.
        const float s = engine::Random::Range(1.0f, 1.5f);
        ManagerUtilities::MakeExplosionObject(
            explosionTemplate, creature.parent(),
            {at.x + engine::Random::Range(-3.0f, 3.0f), at.y + engine::Random::Range(-1.5f, 1.5f), at.z - 0.03f},
            {s, s, s});
    }
}

void RescueRideLife::HitSound() {}

void RescueRideLife::Explosion(engine::GameObject& creature, const std::string& explosionTemplate,
                               const std::string& debrisTemplate, int debrisCount)
{
    SoundManager::PlaySound("explosion-tiny");
    engine::Engine& eng = engine::Engine::Current();
    const engine::Vec3 at = creature.transform()->position();
    for (int i = 0; i < 5; ++i) {
        ManagerUtilities::MakeExplosionObject(
            explosionTemplate, creature.parent(),
            {at.x + engine::Random::Range(-2.0f, 2.0f), at.y + engine::Random::Range(-1.0f, 1.0f), at.z - 1.0f},
            {0.8f, 0.8f, 0.8f});
    }
    // Debris is optional: an empty or unregistered template name leaves just the explosions.
    if (debrisTemplate.empty() || !eng.HasTemplate(debrisTemplate)) {
        return;
    }
    for (int i = 0; i < debrisCount; ++i) {
        engine::GameObject* piece = eng.Instantiate(debrisTemplate, creature.parent());
        if (piece == nullptr) {
            continue;
        }
        piece->transform()->SetPosition(
            {at.x + engine::Random::Range(-2.0f, 2.0f), at.y + engine::Random::Range(0.0f, 1.0f), at.z - 1.0f});
        if (auto* rb = piece->GetComponent<engine::Rigidbody2D>()) {
            // `f` is the upward impulse and also bounds the sideways one, so a piece with f = 4
            // gets at most 4 to either side and leaves within 45 degrees of straight up.
            const float f = engine::Random::Range(2.0f, 5.0f);
            rb->AddForce({engine::Random::Range(-1.0f, 1.0f) * f, f}, engine::ForceMode2D::Impulse);
            rb->SetAngularVelocity(static_cast<float>(engine::Random::RangeInt(-180, 180)));
        }
    }
}
