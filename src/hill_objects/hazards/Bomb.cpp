/*
 * Turns a collision with an accepted name into one explosion. TriggerBomb latches isTriggered,
 * optionally switches the object off, then runs Explosion for the sound, sprite and debris and
 * Explode for the pushes, and last counts the hit. The blast is over within that call, while the
 * bomb's object remains until the sprite's end callback destroys it, if destroyAfterExplosion is
 * set.
 */
#include "hill_objects/hazards/Bomb.h"

#include <cmath>

#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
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
#include "hill_objects/common/RadialBlast.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "hill_objects/rescue/Fly.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/SoundManager.h"

namespace {

// The slug takes twice the push.
constexpr float SlugFactor = 2.0f;
constexpr float DegreesToRadians = 3.14159265358979f / 180.0f;

} // namespace

bool Bomb::SetsOff(const std::string& name) const
{
    return RideProtocol::IsCharacterOrRide(name) || (name == "Chunk" && explodeOnGround) ||
           name == "wobzel-slug";
}

void Bomb::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    // A disabled bomb ignores touches, but a direct call to TriggerBomb still sets it off, as the
    // check is made here alone.
    if (!enabled() || collision.gameObject == nullptr) {
        return;
    }
    const std::string& name = collision.gameObject->name();
    if (SetsOff(name)) {
        TriggerBomb(name == "Wobzel");
    }
}

void Bomb::TriggerBomb(bool isWobzel)
{
    if (isTriggered) {
        return;
    }
    // Latched first, so a call that comes back here while the blast is running does nothing.
    isTriggered = true;
    if (hideAfterExplosion) {
        RadialBlast::SwitchOff(*gameObject());
    }
    Explosion();
    Explode();
    if (RunCharacter* wobzel = isWobzel ? RunContext::Current().Character() : nullptr) {
        ++wobzel->Count(RunCharacter::HitCounter::BombHit);
    }
}

void Bomb::Explosion()
{
    if (!explosionAudio.empty()) {
        SoundManager::PlaySound(explosionAudio);
    }
    engine::Handle<engine::GameObject> self = gameObject();
    // Copied by value because the callback runs later and must not read a member of a bomb that
    // may be gone by then.
    const bool destroySelf = destroyAfterExplosion;
    explosionObj = EffectObjects::MakeExplosionObject(
        ExplosionTemplate, gameObject(), transform()->position(), {1.0f, 1.0f, 1.0f},
        [self, destroySelf](engine::SpriteAnimator& animator, const engine::SpriteAnimationClip&) {
            engine::Engine& eng = engine::Engine::Current();
            if (engine::GameObject* bomb = self.Get(); bomb != nullptr && destroySelf) {
                eng.Destroy(bomb);
            }
            eng.Destroy(animator.gameObject());
        });
    const auto [low, high] = debrisMinMax;
    engine::Engine& eng = engine::Engine::Current();
    // No debris without a template name, with both limits at zero or below, or when the engine
    // doesn't know the template.
    if (debrisTemplate.empty() || (low <= 0 && high <= 0) || !eng.HasTemplate(debrisTemplate)) {
        return;
    }
    // The upper limit is left out: limits of 3 and 6 give 3, 4 or 5 pieces.
    const int pieces = engine::Random::RangeInt(low, high);
    engine::Transform* parent = transform()->parent();
    // Pieces become siblings of the bomb, so the ring is laid out in the parent's local space.
    const engine::Vec3 centre = transform()->localPosition();
    for (int i = 0; i < pieces; ++i) {
        // Even steps around the circle: 4 pieces stand at 0, 90, 180 and 270 degrees. A draw of
        // zero pieces never enters the loop, so nothing is divided by zero.
        const float a = 360.0f / static_cast<float>(pieces) * static_cast<float>(i) * DegreesToRadians;
        engine::GameObject* piece =
            eng.Instantiate(debrisTemplate, parent != nullptr ? parent->gameObject() : nullptr);
        if (piece != nullptr) {
            piece->transform()->SetLocalPosition(centre +
                                                 engine::Vec3{std::cos(a), std::sin(a), 0.0f} * debrisRadius);
        }
    }
}

void Bomb::Explode()
{
    const engine::Vec3 centre = transform()->position();
    const float bonus = wobzelAddtionalMultiplier;
    RadialBlast::Apply(
        centre, maxRange, multiplier,
        [centre, bonus](engine::Collider2D& collider, engine::Rigidbody2D& body, engine::Vec2 push) {
            const std::string& name = collider.gameObject()->name();
            if (name == "Wobzel") {
                RunCharacter* wobzel = RunContext::Current().Character();
                if (wobzel == nullptr) {
                    return true;
                }
                // While attached, the character's own body is left alone: on the fly the push
                // becomes a punch, on another ride it is dropped.
                if (wobzel->IsAttached()) {
                    engine::GameObject* ride = wobzel->LastAttached();
                    if (Fly* fly = ride != nullptr ? ride->GetComponent<Fly>() : nullptr) {
                        fly->PunchWobzel(push);
                    }
                    return true;
                }
                // The extra factor applies to the free character only; the fly's punches use the
                // plain push.
                RadialBlast::PushFreeWobzel(body, push * bonus, centre);
                return true;
            }
            if (name == RideNames::RescueFly) {
                if (Fly* fly = collider.GetComponent<Fly>()) {
                    fly->PunchFly(push);
                }
                return true;
            }
            if (name == "wobzel-slug") {
                // Body and magnet receive the same doubled push.
                body.AddForce(push * SlugFactor, engine::ForceMode2D::Impulse);
                if (auto* magnet = collider.GetComponent<MagnetOverride>()) {
                    magnet->RunOverride(push.x * SlugFactor, push.y * SlugFactor);
                }
                return true;
            }
            if (name == "EyeStick_Eye") {
                if (auto* eye = collider.GetComponent<EyeStickEye>()) {
                    eye->Trigger(false);
                }
            }
            return false;
        });
}
