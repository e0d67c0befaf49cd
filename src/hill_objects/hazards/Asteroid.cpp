/*
 * Moves the asteroid down and left, leaving smoke, until a trigger contact whose name passes
 * SetsOff leads to Burst. Burst latches isTriggered, which also ends the falling, then spawns the
 * can's debris, starts the explosion sprite and calls Blast at once; the object itself stays until
 * the sprite's end callback destroys it. Blast collects the colliders in range, gets a push for
 * each from Push and scales or redirects it by the kind of body. lastHitWasWobzel must be set
 * before Burst, because it decides the counter and which punch the fly takes.
 */
#include "hill_objects/hazards/Asteroid.h"

#include <vector>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/MagnetOverride.h"
#include "gameplay/RideNames.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "hill_objects/common/HillChoices.h"
#include "hill_objects/common/RadialBlast.h"
#include "hill_objects/creatures/EyeStickEye.h"
#include "hill_objects/hazards/MeteoriteSky.h"
#include "hill_objects/hazards/TrashDebris.h"
#include "hill_objects/rescue/Fly.h"
#include "presentation/SoundManager.h"

namespace {

// Fall speed of a full-size asteroid, units per second, and how much faster smaller ones fall.
constexpr float BaseSpeed = 20.0f;
constexpr float SmallBonus = 5.0f;
// The trash can falls turned.
constexpr float TrashTurn = -45.0f;
// Smoke puffs spread around the asteroid, at this share of its size, just behind it.
constexpr float SmokeSpread = 0.5f;
constexpr float SmokeScale = 0.9f;
constexpr float SmokeDepth = 0.1f;
// Delay before an unpooled puff is destroyed, in seconds; pooled puffs don't use it.
constexpr float SmokeLifetime = 0.4f;
// Debris spreads along the can and across it.
constexpr float DebrisAlong = 1.5f;
constexpr float DebrisAcross = 0.5f;
// What each kind of body takes of the push.
constexpr float WobzelFactor = 1.25f;
constexpr float DebrisFactor = 0.25f;
constexpr float SlugFactor = 2.0f;
// The camera shake of a thrown character.
constexpr float ShakeTime = 0.55f;
constexpr float ShakeIntensity = 0.2f;
// The weakest punch the rescue fly takes.
constexpr float FlyPunchMin = 20.0f;

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

void Asteroid::Awake()
{
    selfRB = GetComponent<engine::Rigidbody2D>();
    if (!TrashTemplate.empty()) {
        transform()->SetLocalEulerAngles({0.0f, 0.0f, TrashTurn});
    }
}

void Asteroid::Update()
{
    if (RunContext::Current().IsPaused() || isTriggered) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Scale 1 falls at 20, scale 0.5 at 20 + 5 * 0.5 = 22.5. The speed applies to x and y alike,
    // so the path is a 45 degree diagonal.
    const float speed = BaseSpeed + SmallBonus * (1.0f - transform()->localScale().x);
    transform()->SetPosition(transform()->position() + engine::Vec3{-speed, -speed, 0.0f} * dt);
    // A body at rest falls asleep, and a sleeping body never meets the static ground.
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->WakeUp();
    }
    // The timer starts at zero, so the first unpaused frame already puffs. It is reset rather than
    // topped up, so a long frame still makes one puff at most.
    smokeTimer -= dt;
    if (smokeTimer > 0.0f) {
        return;
    }
    smokeTimer = smokeTime;
    const engine::Vec3 at = transform()->position();
    // The offset is in world units, up to 0.5 either way on each axis, and doesn't shrink with a
    // smaller asteroid; the puff's scale does.
    const engine::Vec3 spread{engine::Random::Range(-SmokeSpread, SmokeSpread),
                              engine::Random::Range(-SmokeSpread, SmokeSpread), 0.0f};
    const engine::Vec3 scale = transform()->localScale() * SmokeScale;
    if (engine::GameObject* puff = EffectObjects::MakeSmokeObject(SmokeTemplate, at + spread, scale)) {
        engine::Vec3 p = puff->transform()->position();
        puff->transform()->SetPosition({p.x, p.y, at.z + SmokeDepth});
        // Without the run's smoke pool a puff goes by itself.
        if (!EffectObjects::smokeFromPool) {
            engine::Engine::Current().Destroy(puff, SmokeLifetime);
        }
    }
}

bool Asteroid::SetsOff(const std::string& name, bool ridingCreature)
{
    // The truck is matched by part of its name, so longer names containing it count too; the other
    // names must match exactly.
    if (name == "Chunk" || name == "Wobzel" || Contains(name, "MonsterTruck")) {
        return true;
    }
    // These names count only while the character rides a creature; without a rider they pass
    // through the asteroid and it keeps falling.
    return ridingCreature &&
           (name == "RescueHamster" || name == RideNames::RescueFly || name == "wobzel-slug");
}

void Asteroid::OnTriggerEnter2D(engine::Collider2D& other)
{
    if (isTriggered) {
        return;
    }
    const std::string& name = other.gameObject()->name();
    // Recorded before the check because Burst takes no argument and reads who made the contact
    // from this field.
    lastHitWasWobzel = name == "Wobzel";
    RunCharacter* wobzel = RunContext::Current().Character();
    if (SetsOff(name, wobzel != nullptr && wobzel->RunFlag(RunCharacter::Flag::RidingAnimal))) {
        Burst();
    }
}

void Asteroid::Burst()
{
    if (isTriggered) {
        return;
    }
    // Set before any effect, so a further contact or a direct call made during the burst returns
    // at once.
    isTriggered = true;
    if (lastHitWasWobzel) {
        HillChoices::RaiseHill2Counter(SaveManager::lifetimeW2_FlamingCanHit);
    }
    RadialBlast::SwitchOff(*gameObject());
    if (!TrashTemplate.empty()) {
        SpawnDebris();
    }
    SoundManager::PlaySound("explosion-other");
    // The callback runs when the animation ends, by which time the asteroid may already be gone.
    // The handle then yields null, where a plain pointer would dangle; the sprite's own object is
    // destroyed in both cases.
    engine::Handle<engine::GameObject> self = gameObject();
    EffectObjects::MakeExplosionObject(
        ExplosionTemplate, gameObject(), transform()->position(), {1.0f, 1.0f, 1.0f},
        [self](engine::SpriteAnimator& animator, const engine::SpriteAnimationClip&) {
            engine::Engine& eng = engine::Engine::Current();
            if (engine::GameObject* asteroid = self.Get()) {
                eng.Destroy(asteroid);
            }
            eng.Destroy(animator.gameObject());
        });
    Blast();
}

void Asteroid::SpawnDebris()
{
    TrashDebris::Pieces piece;
    piece.templateName = TrashTemplate;
    // One piece per Spawn call, so that each of the 5 to 10 pieces gets its own random place.
    piece.count = 1;
    const int pieces = engine::Random::RangeIntInclusive(minTrash, maxTrash);
    const engine::Vec3 centre = transform()->position();
    for (int i = 0; i < pieces; ++i) {
        // The can's own axes are used, so the debris follows its tilt: up to 1.5 units along it
        // and 0.5 across.
        const engine::Vec3 at = centre +
                                transform()->up() * engine::Random::Range(-DebrisAlong, DebrisAlong) +
                                transform()->right() * engine::Random::Range(-DebrisAcross, DebrisAcross);
        TrashDebris::Spawn(piece, at, {});
    }
}

engine::Vec2 Asteroid::Push(engine::Vec2 delta)
{
    const float dist = delta.Length();
    // An offset too short to give a direction yields a zero vector, which avoids dividing by zero
    // and leaves a body right at the centre without a push.
    const engine::Vec2 dir = dist > RadialBlast::MinOffset ? delta * (1.0f / dist) : engine::Vec2{};
    // Inside 0.75 the push is a flat 10 * 4 = 40.
    if (dist < minRealDirMag) {
        return dir * (maxRange * multiplier);
    }
    // From there on the push falls off linearly with distance: at 4 units it is (10 - 4) * 4 = 24,
    // and at 10 it reaches zero.
    return (dir * maxRange - delta) * multiplier;
}

void Asteroid::Blast()
{
    const engine::Vec2 centre = transform()->position().xy();
    const float scaleX = transform()->localScale().x;
    const bool wobzelSetItOff = lastHitWasWobzel;
    engine::PhysicsWorld& world = engine::Engine::Current().Service<engine::PhysicsWorld>();
    // Colliders are looked up again one by one: a push may destroy or change what comes later.
    std::vector<engine::Handle<engine::Collider2D>> inRange;
    for (engine::Collider2D* collider : world.OverlapCircleAll(centre, maxRange)) {
        inRange.emplace_back(collider);
    }
    for (const auto& handle : inRange) {
        engine::Collider2D* collider = handle.Get();
        if (collider == nullptr) {
            continue;
        }
        engine::GameObject* object = collider->gameObject();
        const std::string& name = object->name();
        // These are left out before a body is even looked up, so the blast never moves them.
        if (name == "Flatchy" || Contains(name, "Pellet") ||
            object->GetComponent<MeteoriteSky>() != nullptr) {
            continue;
        }
        engine::Rigidbody2D* body = object->GetComponent<engine::Rigidbody2D>();
        // The slug's collider can sit on an object without a body, in which case the force goes to
        // a parent's body. This must be decided before body is reassigned, as the test relies on
        // it being null.
        const bool slug = body == nullptr && name == "wobzel-slug";
        if (slug) {
            body = object->GetComponentInParent<engine::Rigidbody2D>();
        }
        if (body == nullptr) {
            continue;
        }
        // Measured from the collider's object, not from the body's, which for the slug may be a
        // different object.
        const engine::Vec2 push = Push(object->transform()->position().xy() - centre);
        const std::string& bodyName = body->gameObject()->name();
        // Tested before the body names, since the slug's body belongs to a parent and bodyName is
        // then that parent's name.
        if (slug) {
            body->AddForce(push * SlugFactor, engine::ForceMode2D::Impulse);
            // The magnet gets the same doubled push as the body, split into its x and y parts.
            if (auto* magnet = object->GetComponent<MagnetOverride>()) {
                magnet->RunOverride(push.x * SlugFactor, push.y * SlugFactor);
            }
        } else if (bodyName == "Wobzel") {
            RunCharacter* wobzel = RunContext::Current().Character();
            // A character attached to a ride gets neither push nor shake here, yet the hit event
            // below is tracked either way.
            if (wobzel != nullptr && !wobzel->IsAttached()) {
                // Must come before the force: a body that isn't dynamic doesn't respond to an
                // impulse.
                body->SetBodyType(engine::RigidbodyType2D::Dynamic);
                // The asteroid's size weakens the throw: a push of 24 from one at scale 0.5
                // becomes 24 * 1.25 * 0.5 = 15.
                body->AddForceAtPosition(push * (WobzelFactor * scaleX), centre,
                                         engine::ForceMode2D::Impulse);
                if (FollowTarget* follower = wobzel->CameraFollower()) {
                    follower->DoShake(ShakeTime, ShakeIntensity);
                }
            }
            EconomyLoader::TrackEvent("asteroidHit");
        } else if (bodyName == "Debris") {
            body->AddForceAtPosition(push * DebrisFactor, centre, engine::ForceMode2D::Impulse);
        } else {
            // Remaining bodies take the unscaled push; the eye and the fly get theirs as well,
            // then react in their own way.
            body->AddForceAtPosition(push, centre, engine::ForceMode2D::Impulse);
            if (bodyName == "EyeStick_Eye") {
                if (auto* eye = body->GetComponent<EyeStickEye>()) {
                    eye->Trigger(false);
                }
            } else if (Fly* fly = body->GetComponent<Fly>()) {
                engine::Vec2 punch = push;
                const float length = punch.Length();
                // Short punches are stretched to 20 without turning them: a length of 5 is
                // multiplied by 4. A zero punch stays zero, as it has no direction and would
                // divide by zero.
                if (length > 0.0f && length < FlyPunchMin) {
                    punch = punch * (FlyPunchMin / length);
                }
                if (wobzelSetItOff) {
                    fly->PunchWobzel(punch);
                } else {
                    fly->PunchFly(punch);
                }
            }
        }
    }
}
