/*
 * Holds the steps that a concrete rescue creature strings together from its arrival to its end.
 * FlyIn starts tweens, and the end of the vertical one calls the derived Attach; during the ride
 * CountRideTime fills the two clocks that RideLimitReached compares. An end passes BeginExplode
 * first, then releases and throws the character, then scatters sprites and debris. The exploded
 * flag links that guard with OnDestroy. Bursts and debris read the creature's transform and
 * parent, so they must come before the creature is destroyed.
 */
#include "hill_objects/rescue/RescueCreature.h"

#include "engine/base/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunLedger.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/hazards/TrashDebris.h"
#include "hill_objects/rides/RideProtocol.h"
#include "presentation/HitSFX.h"
#include "presentation/SoundManager.h"

namespace {

constexpr const char* ExplosionSound = "explosion-tiny";
constexpr const char* HitCry = "hit-";
constexpr int TrashPictures = 18;

engine::GameObject* ParentOf(const engine::GameObject& object)
{
    engine::Transform* parent = object.transform()->parent();
    return parent != nullptr ? parent->gameObject() : nullptr;
}

// Explosion sprites scattered around `centre`.
void ScatterExplosions(const std::string& explosionTemplate, engine::GameObject* parent, engine::Vec3 centre,
                       int count, engine::Vec2 spread, float depth, float minScale, float maxScale)
{
    for (int i = 0; i < count; ++i) {
        engine::Vec3 at = centre;
        at.x += engine::Random::Range(-spread.x, spread.x);
        at.y += engine::Random::Range(-spread.y, spread.y);
        at.z -= depth;
        // One scale serves all three axes, so a sprite keeps its proportions; equal bounds, as the
        // final explosion passes, fix the size.
        const float scale = engine::Random::Range(minScale, maxScale);
        EffectObjects::MakeExplosionObject(explosionTemplate, parent, at, {scale, scale, scale});
    }
}

} // namespace

void RescueCreature::OnDestroy()
{
    // An exploded creature has had its loops stopped by its end, as in LetGoWithSound; this covers
    // one removed during the fly-in or the ride.
    if (!exploded) {
        loops.StopAll();
    }
}

int RescueCreature::RunDistance()
{
    return RunLedger::CurrentDistance();
}

std::vector<RescueCreature::DebrisSprite> RescueCreature::TrashSprites()
{
    std::vector<DebrisSprite> sprites;
    sprites.reserve(TrashPictures);
    for (int n = 1; n <= TrashPictures; ++n) {
        sprites.push_back({HillObjectTemplates::ArtCollection, TrashDebris::SpriteName("Trash_", n)});
    }
    return sprites;
}

void RescueCreature::FlyIn(const FlyInDef& def)
{
    if (!def.arrivalSound.empty()) {
        if (def.loopArrival) {
            SoundManager::PlaySound(def.arrivalSound, false, true);
        } else {
            SoundManager::PlaySound(def.arrivalSound);
        }
    }
    RunCharacter* wobzel = RideProtocol::Character();
    // Without a character no tween starts, so Attach is never called from here, though the arrival
    // sound has already begun.
    if (wobzel == nullptr) {
        return;
    }
    // The target is read once: a character that moves during the fly-in is not followed.
    const engine::Vec3 target = wobzel->Self().transform()->position();
    engine::Transform* t = transform();
    // With the character at (100, 20) and an offset of 8, the creature starts at (108, 35.36) and
    // lands at (100, 21.75), keeping its own z.
    t->SetPosition({target.x + def.offsetX, target.y + spawnHeight, t->position().z});
    t->SetRotation(engine::Quat::Identity());
    engine::Tweens::MoveX(t, target.x, flyInTime).SetEase(engine::Ease::Linear);
    // The callback holds a handle instead of a bare pointer, because the creature may be gone when
    // the tween completes; Attach is then skipped.
    engine::Handle<RescueCreature> self(this);
    engine::Tweens::MoveY(t, target.y + pickupHeight, flyInTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (RescueCreature* creature = self.Get()) {
                creature->Attach();
            }
        });
    if (def.spin) {
        engine::Tweens::Rotate(t, 360.0f, flyInTime, engine::RotateMode::Beyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear);
    }
}

void RescueCreature::RecordStartDistance()
{
    startDistance = RunDistance();
}

void RescueCreature::AttachBurst(const std::string& explosionTemplate, const std::string& sound)
{
    ScatterExplosions(explosionTemplate, ParentOf(*gameObject()), transform()->position(), burstCount,
                      burstSpread, burstDepth, burstMinScale, burstMaxScale);
    if (!sound.empty()) {
        SoundManager::PlaySound(sound);
    }
}

void RescueCreature::BoardCharacter()
{
    if (RunCharacter* wobzel = RideProtocol::Character()) {
        wobzel->DetachWobzel();
        wobzel->AttachWobzel(gameObject());
    }
}

bool RescueCreature::MuteLoopsWhilePaused()
{
    return loops.Update();
}

bool RescueCreature::BeginExplode()
{
    if (exploded) {
        return false;
    }
    // The flag must be up before the character is released: the detach calls Left, which enters
    // Explode again and would otherwise run the whole end twice.
    exploded = true;
    return true;
}

void RescueCreature::ReleaseCharacter()
{
    RideProtocol::Release(*gameObject());
}

void RescueCreature::ThrowCharacter(const engine::Rigidbody2D* body)
{
    // Without a body the character gets no motion but still cries out.
    if (body != nullptr) {
        RideProtocol::Throw(body->velocity(), body->angularVelocity());
    }
    PlayCharacterHitSound();
}

void RescueCreature::PlayCharacterHitSound()
{
    // A hook that is set replaces the cry entirely, and the random pick below is not made.
    if (HitSFX::wobzelHitSFX) {
        HitSFX::wobzelHitSFX();
        return;
    }
    SoundManager::PlaySound(HitCry + std::to_string(engine::Random::RangeIntInclusive(
                                         RunCharacter::HIT_SFX_START, RunCharacter::HIT_SFX_TOTAL)));
}

void RescueCreature::Explosion(const std::string& explosionTemplate)
{
    SoundManager::PlaySound(ExplosionSound);
    ScatterExplosions(explosionTemplate, ParentOf(*gameObject()), transform()->position(), explosionCount,
                      explosionSpread, explosionDepth, explosionScale, explosionScale);
}

int RescueCreature::SpawnDebris(const DebrisDef& def)
{
    engine::Engine& eng = engine::Engine::Current();
    if (def.templateName.empty() || !eng.HasTemplate(def.templateName)) {
        return 0;
    }
    engine::GameObject* parent = ParentOf(*gameObject());
    const engine::Vec3 centre = transform()->position();
    int made = 0;
    for (int i = 0; i < def.count; ++i) {
        engine::GameObject* piece = eng.Instantiate(def.templateName, parent);
        if (piece == nullptr) {
            // A piece that could not be made is skipped and not counted, so the result can be
            // lower than `count`.
            continue;
        }
        if (!def.name.empty()) {
            piece->SetName(def.name);
        }
        engine::Transform* t = piece->transform();
        engine::Vec3 at = centre;
        at.x += engine::Random::Range(-def.spreadX, def.spreadX);
        // The lift is never negative, so pieces start level with the creature's centre or above
        // it, not below.
        at.y += engine::Random::Range(0.0f, def.maxLiftY);
        at.z -= explosionDepth;
        t->SetPosition(at);
        const float scale = engine::Random::Range(def.minScale, def.maxScale);
        t->SetLocalScale({scale, scale, scale});
        t->SetRotation(engine::Quat::AngleZ(static_cast<float>(engine::Random::RangeInt(0, 360))));
        if (!def.sprites.empty()) {
            // RangeInt leaves out its upper end, so with 18 sprites the index runs from 0 to 17.
            const DebrisSprite& look = def.sprites[static_cast<std::size_t>(
                engine::Random::RangeInt(0, static_cast<int>(def.sprites.size())))];
            if (auto* sprite = piece->GetComponent<engine::ToolkitSprite>()) {
                sprite->SetSprite(look.collection, look.sprite);
            }
        }
        if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) {
            // The sideways part is a share of the upward one: r = -0.5 and f = 4 give (-2, 4).
            // With positive impulses a piece therefore leaves within 45 degrees of straight up.
            const float r = engine::Random::Range(-1.0f, 1.0f);
            const float f = engine::Random::Range(def.minImpulse, def.maxImpulse);
            body->AddForce({r * f, f}, engine::ForceMode2D::Impulse);
            body->SetAngularVelocity(static_cast<float>(engine::Random::RangeInt(-180, 180)));
        }
        ++made;
    }
    return made;
}

void RescueCreature::LetGoWithSound(const std::string& sound, const engine::Rigidbody2D* body)
{
    SoundManager::PlaySound(sound);
    loops.StopAll();
    // The release precedes the throw, so the velocity reaches a character that is no longer held.
    // ThrowCharacter does not check who was riding, so a character that had already left gets the
    // motion too.
    ReleaseCharacter();
    ThrowCharacter(body);
}

void RescueCreature::BurstAndGo(const std::string& explosionTemplate, const std::string& debrisTemplate,
                                int count)
{
    Explosion(explosionTemplate);
    DebrisDef debris;
    debris.templateName = debrisTemplate;
    debris.count = count;
    SpawnDebris(debris);
    // Destroying comes last because both steps above take their position and parent from this
    // object.
    engine::Engine::Current().Destroy(gameObject());
}

void RescueCreature::CountRideTime(float dt)
{
    // Neither clock is reset between presses: boosting for 2 seconds, cruising, then boosting for
    // 3 more makes 5 boost seconds.
    if (isBoosting) {
        curBoostTime += dt;
    } else {
        curIdleTime += dt;
    }
}

bool RescueCreature::RideLimitReached() const
{
    // A positive distance switches the time limits off: a ride begun at 500 with a limit of 200
    // ends at 700. Otherwise the first clock to fill ends it, and a time limit of 0 counts as
    // reached at once.
    if (maxDistance > 0) {
        return RunDistance() >= startDistance + maxDistance;
    }
    return curIdleTime >= maxIdleTime || curBoostTime >= maxBoostTime;
}

void RescueCreature::SetBodiesKinematic(const std::vector<engine::Handle<engine::Rigidbody2D>>& bodies,
                                        bool kinematic)
{
    for (const auto& handle : bodies) {
        // Bodies destroyed since they were collected give null and are passed over.
        if (engine::Rigidbody2D* rb = handle.Get()) {
            rb->SetBodyType(kinematic ? engine::RigidbodyType2D::Kinematic
                                      : engine::RigidbodyType2D::Dynamic);
        }
    }
}

std::vector<engine::Handle<engine::Rigidbody2D>> RescueCreature::CollectBodies() const
{
    std::vector<engine::Handle<engine::Rigidbody2D>> bodies;
    for (engine::Rigidbody2D* rb : gameObject()->GetComponentsInChildren<engine::Rigidbody2D>(true)) {
        bodies.emplace_back(rb);
    }
    return bodies;
}
