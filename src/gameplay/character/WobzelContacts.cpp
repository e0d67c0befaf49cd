// The character's contacts with the hill and its objects: landings, the hazards that catch or impale it,
// the rides it bumps, props and power lines.

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EconomyLoader.h"
#include "core/StringConst.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/FollowTarget.h"
#include "gameplay/HillHazards.h"
#include "gameplay/RunPhysics.h"
#include "gameplay/character/Wobzel.h"
#include "presentation/SoundManager.h"

namespace {

// Count of the numbered dirt sounds. GroundContact steps groundSFX through 1, 2, 3, 4 and back to
// 1, and builds the name from it, as in "dirt-hit-3".
constexpr int DirtHitSounds = 4;
// Put into groundSFXDelay with each dirt sound. While that field is above zero further landings
// stay silent, so quick bounces do not stack sounds.
constexpr float GroundSoundBlock = 0.25f;
// Dirt volume per unit of horizontal speed, and its range.
constexpr float DirtVolumePerSpeed = 0.05f;
constexpr float DirtVolumeMin = 0.1f;
constexpr float DirtVolumeMax = 1.0f;
// A landing whose rebound (vertical speed times mass) exceeds this steps the ground cycle.
constexpr float HardLanding = 2.0f;
// Put into changeDelayTimer when a landing steps the ground cycle. While it is above zero, only a
// landing out of an air clip can step the cycle again.
constexpr float ClipChangeBlock = 1.0f;
// A hook pulls the character this share of the way to its attach point, and slows its swing.
constexpr float HookPull = 0.65f;
constexpr float HookSwingKeep = 0.25f;
// A caught character waits this long, then the death clock counts this many ticks.
constexpr float CaughtDeathDelay = 3.75f;
constexpr float CaughtDeathTime = 2.75f;
// A body faster than this along x or y knocks the character free.
constexpr float KnockSpeed = 5.0f;
// Above this speed a hit shakes the camera.
constexpr float ShakeSpeed = 55.0f;
constexpr float ShakeDuration = 0.5f;
constexpr float ShakeIntensity = 0.2f;
// Forks impale only a character falling faster than this.
constexpr float ForkFallSpeed = -10.0f;
// Skid puffs: size, place under the character, fade and rise.
constexpr float SkidScaleMin = 1.5f;
constexpr float SkidScaleMax = 2.0f;
constexpr float SkidDrop = 0.75f;
constexpr float SkidDepth = 1.0f;
constexpr float SkidFadeDelay = 0.75f;
constexpr float SkidFadeTime = 0.25f;
constexpr float SkidRiseMin = 0.5f;
constexpr float SkidRiseMax = 3.0f;
constexpr float SkidRiseTime = 1.0f;
constexpr int SkidPictures = 5;

// Matches the part anywhere in the name, so "SpikeBall" also finds a name with a prefix or suffix
// around it.
bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Compares whole names, unlike Contains: "Fork1" is a fork, "Fork10" or "Fork1 left" is not.
bool IsFork(const std::string& name)
{
    static constexpr const char* Forks[] = {"Fork1", "Fork2", "Fork3", "Spork1", "Spork2", "Spork3"};
    return std::any_of(std::begin(Forks), std::end(Forks), [&](const char* fork) { return name == fork; });
}

// The object's own component wins and the parents are asked only when it has none, so a collider
// on a child part still reaches the behaviour of its owner. Null when neither has one.
template <class T> T* OnObjectOrParent(engine::GameObject& object)
{
    if (T* found = object.GetComponent<T>()) {
        return found;
    }
    return object.GetComponentInParent<T>();
}

} // namespace

// Sends a contact down one path only: ground, then the catchers, then everything else.
// CatchContact returning true means the contact is used up, even if nothing was caught.
void Wobzel::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    engine::GameObject* other = collision.gameObject;
    if (other == nullptr) {
        return;
    }
    if (other->name() == "Chunk") {
        GroundContact();
        return;
    }
    if (CatchContact(*other)) {
        return;
    }
    OtherContact(*other, collision.rigidbody);
}

// Leaving the ground arms canChange again. GroundContact clears it when it steps the cycle, so a
// character that keeps touching the hill does not run through the clips.
void Wobzel::OnCollisionExit2D(const engine::Collision2D& collision)
{
    if (collision.gameObject != nullptr && collision.gameObject->name() == "Chunk") {
        canChange = true;
    }
}

// Makes up to three independent effects from one landing: a sound, a step of the ground cycle and
// a skid puff. Without a body the velocity counts as zero, which leaves just the quietest sound.
void Wobzel::GroundContact()
{
    didTouchGround = true;
    engine::Rigidbody2D* rb = body.Get();
    const engine::Vec2 v = rb != nullptr ? rb->velocity() : engine::Vec2{};
    if (groundSFXDelay <= 0.0f) {
        groundSFXDelay = GroundSoundBlock;
        // A horizontal speed of 1 gives 0.05 and is raised to 0.1, 10 gives 0.5, and 20 or more
        // stays at 1. The sign is dropped, so rolling back sounds the same.
        const float volume = std::clamp(std::abs(v.x) * DirtVolumePerSpeed, DirtVolumeMin, DirtVolumeMax);
        SoundManager::PlaySound("dirt-hit-" + std::to_string(groundSFX), true, true, 0.0f, volume);
        groundSFX = groundSFX >= DirtHitSounds ? 1 : groundSFX + 1;
    }
    if (!isAttached && rb != nullptr) {
        // Only upward speed counts: 3 at mass 1 is hard, 1.5 at mass 1 is not. A landing during an
        // air clip counts as hard at any speed and also skips the delay and the canChange test, so
        // the air clip does not play on along the ground.
        const bool hard = v.y * rb->mass() > HardLanding || isPlayingAirAnimation;
        const bool mayChange = (changeDelayTimer <= 0.0f && canChange) || isPlayingAirAnimation;
        // The empty test also guards the modulo below, which would otherwise divide by zero.
        if (hard && mayChange && !animCycle.empty()) {
            isPlayingAirAnimation = false;
            HitSFX();
            // Wraps to the first clip: with three clips and currAnim at 2, (2 + 1) % 3 gives 0.
            currAnim = (currAnim + 1) % static_cast<int>(animCycle.size());
            PlayAnim(animCycle[static_cast<std::size_t>(currAnim)], false);
            changeDelayTimer = ClipChangeBlock;
            canChange = false;
        }
    }
    if (v.x > 0.0f) {
        SkidPuff();
    }
}

// Handles the three things that hold the character: hook, spike ball and sticky meteorite. False
// is returned just for other names, which then go on to OtherContact.
bool Wobzel::CatchContact(engine::GameObject& other)
{
    const std::string& name = other.name();
    const bool hook = name == "Hook";
    const bool spikeBall = Contains(name, "SpikeBall");
    const bool sticky = Contains(name, "MeteoriteSticky");
    if (!hook && !spikeBall && !sticky) {
        return false;
    }
    // Still true, so a character that is already held or in its grace time gets no hit sound or
    // knock from a catcher through OtherContact.
    if (isAttached || spikeGrace) {
        return true;
    }
    if (auto* collider = other.GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(false);
    }
    engine::Rigidbody2D* rb = body.Get();
    engine::Transform* attach = hook ? other.transform()->Find("HookWobzelAttach") : nullptr;
    if (hook) {
        if (rb != nullptr) {
            rb->SetVelocity({});
            rb->SetAngularVelocity(0.0f);
        }
        if (auto* hookBody = other.GetComponent<engine::Rigidbody2D>()) {
            hookBody->SetAngularVelocity(hookBody->angularVelocity() * HookSwingKeep);
        }
        if (attach != nullptr) {
            const engine::Vec3 from = transform()->position();
            // Moves part of the way, not all: from x 10 to an attach point at x 12 the character
            // lands at 10 + 2 * 0.65 = 11.3.
            transform()->SetPosition(from + (attach->position() - from) * HookPull);
        }
        if (engine::Transform* split = other.transform()->Find("Hook_Split")) {
            split->gameObject()->SetActive(true);
            engine::Vec3 at = transform()->position();
            // Only z changes here, so the pull in x and y made above stays.
            transform()->SetPosition({at.x, at.y, split->position().z});
        }
        if (auto* renderer = other.GetComponent<engine::Renderer>()) {
            renderer->SetEnabled(false);
        }
    }
    StopRoutine("ChangeAnimTuck");
    PlayAnim("Wobzel_Flop", true);
    StopAnim();
    AttachWobzel(&other);
    if (hook) {
        auto* hinge = gameObject()->AddComponent<engine::HingeJoint2D>();
        if (attach != nullptr) {
            // The anchor is in the character's own space, so it is worked out after the moves
            // above. Taken earlier, it would miss the attach point by the distance moved.
            const engine::Vec3 local = transform()->InverseTransformPoint(attach->position());
            hinge->SetAnchor({local.x, local.y});
        }
        hinge->SetConnectedBody(other.GetComponent<engine::Rigidbody2D>());
        SoundManager::PlaySound("fishing-hook-hit");
    } else if (spikeBall) {
        SoundManager::PlaySound("spike-ball-hit");
    } else {
        StopPhysics(false);
    }
    // With forceDeath set, CheckEnd skips its detach and physics stop, so the character still
    // hangs on its holder when the run ends.
    isSpike = true;
    forceDeath = true;
    isDeathClock = true;
    deathTime = CaughtDeathTime;
    deathDelay = CaughtDeathDelay;
    SoundManager::StopSound("long-scream");
    EconomyLoader::TrackEvent("floatingSpikeHit");
    return true;
}

// The eye, the car and a creamed meteor each end the contact early. Anything else makes a hit
// sound and may then cause a knock, a shake, an achievement and a power line sound in the same
// contact.
void Wobzel::OtherContact(engine::GameObject& other, const engine::Rigidbody2D* otherBody)
{
    const std::string& name = other.name();
    if (name == "EyeStick_Eye") {
        if (auto* eye = OnObjectOrParent<EyeStickEyePart>(other)) {
            eye->Trigger(true);
        }
        return;
    }
    if (name == "CarDrive") {
        SoundManager::PlaySound("mini-car-honk");
        if (auto* car = OnObjectOrParent<CarDriveHazard>(other)) {
            car->TriggerHit();
        }
        return;
    }
    if (asteroidCreamIsActive && OnObjectOrParent<SkyMeteor>(other) != nullptr) {
        FlingMeteor(other);
        return;
    }
    HitSFX();
    engine::Rigidbody2D* rb = body.Get();
    // Each axis is tested on its own: a body moving at (4, 4) does not knock although its speed is
    // about 5.7, while (0, -6) does.
    if (otherBody != nullptr &&
        (std::abs(otherBody->velocity().x) > KnockSpeed || std::abs(otherBody->velocity().y) > KnockSpeed)) {
        const std::string holder = AttachedName();
        // A kinematic character that nothing holds gets its physics back, unless the run is over.
        // One held by a spike ball or sticky meteorite is detached. On a hook or a ride it is left
        // as it is.
        if (rb != nullptr && rb->bodyType() == engine::RigidbodyType2D::Kinematic && !isGameOver &&
            !isAttached) {
            isSpike = false;
            RestorePhysics();
        } else if (isAttached && (Contains(holder, "SpikeBall") || Contains(holder, "MeteoriteSticky"))) {
            DetachWobzel();
        }
    }
    if (rb != nullptr && rb->velocity().Length() > ShakeSpeed) {
        if (FollowTarget* follower = Follower.Get()) {
            follower->DoShake(ShakeDuration, ShakeIntensity);
        }
    }
    // Searching backwards from position 0 can match only at the start, so "WhaleBirdMouth" counts
    // and "BigWhaleBird" does not.
    if (isAttached && AttachedName() == "Hook" && name.rfind("WhaleBird", 0) == 0) {
        Earn(StringConst::Achieve::W2::hook_whale);
        EconomyLoader::TrackEvent("whalebirdHooked");
    }
    if (other.layer() == RunPhysics::PowerLineLayer) {
        HitSFXPowerLine();
    }
}

void Wobzel::FlingMeteor(engine::GameObject& other)
{
    SkyMeteor* meteor = OnObjectOrParent<SkyMeteor>(other);
    engine::Rigidbody2D* rb = body.Get();
    if (meteor != nullptr && rb != nullptr) {
        meteor->Fling(*rb);
    }
}

// Spikes, forks, the eyeball and the whale bird's mouth are told apart by name. The meteor test
// after the chain runs for every name.
void Wobzel::OnTriggerEnter2D(engine::Collider2D& other)
{
    engine::GameObject* object = other.gameObject();
    const std::string name = object->name();
    engine::Rigidbody2D* rb = body.Get();
    // Without a body the fall speed is 0, which passes neither the spike nor the fork test.
    const float vy = rb != nullptr ? rb->velocity().y : 0.0f;
    if (name == "Spike" || name == "SpikeFence") {
        if (!spikeGrace) {
            // Any downward speed is enough here, where a fork needs one beyond -10. The event
            // below is tracked even when the character is not impaled.
            if (!isAttached && vy < 0.0f) {
                ++spikeLand;
                Impale(other);
            }
            EconomyLoader::TrackEvent("floorSpikeHit");
        }
    } else if (IsFork(name)) {
        if (!spikeGrace) {
            if (!isAttached && vy < ForkFallSpeed) {
                ++forkLand;
                Impale(other);
            }
            EconomyLoader::TrackEvent("forkSpikeHit");
        }
    } else if (name == "EyeballDude") {
        if (auto* dude = OnObjectOrParent<EyeballDudeHazard>(*object)) {
            dude->Trigger();
        }
    } else if (name == "WhaleBirdMouth") {
        // The mouth is a child part, so the character is attached to its parent, the bird. A mouth
        // without a parent swallows nothing.
        engine::Transform* bird = object->transform()->parent();
        if (!isAttached && bird != nullptr) {
            AttachWobzel(bird->gameObject());
            other.SetEnabled(false);
            if (rb != nullptr) {
                rb->SetVelocity({});
            }
            isSpike = true;
            EconomyLoader::TrackEvent("whalebirdEaten");
        }
    }
    if (asteroidCreamIsActive && OnObjectOrParent<SkyMeteor>(*object) != nullptr) {
        FlingMeteor(*object);
    }
}

// Turning the collider off keeps the same spike from impaling twice. The zero deathDelay removes
// any pre-delay left from before, such as the one a resumed run starts with.
void Wobzel::Impale(engine::Collider2D& spike)
{
    SoundManager::PlaySound("impaled-1");
    spike.SetEnabled(false);
    StopPhysics(false);
    isSpike = true;
    deathDelay = 0.0f;
}

void Wobzel::SkidPuff()
{
    if (skidTimer < skidTime) {
        return;
    }
    // Restarted before the template test, so a missing template is looked up once per skidTime and
    // not on each contact.
    skidTimer = 0.0f;
    engine::Engine& eng = engine::Engine::Current();
    if (FartTemplate.empty() || !eng.HasTemplate(FartTemplate)) {
        return;
    }
    const engine::Vec3 at = transform()->position();
    engine::GameObject* puff =
        eng.Instantiate(FartTemplate, {at.x, at.y - SkidDrop, at.z + SkidDepth}, engine::Quat::Identity());
    if (puff == nullptr) {
        return;
    }
    puff->SetName("Skid");
    const float size = engine::Random::Range(SkidScaleMin, SkidScaleMax);
    puff->transform()->SetLocalScale({size, size, size});
    if (auto* sprite = puff->GetComponent<engine::ToolkitSprite>()) {
        // The zero is part of the fixed text, so the names run "Skid_01" to "Skid_05" and the
        // scheme holds up to nine pictures.
        sprite->SetSprite("Skid_0" + std::to_string(engine::Random::RangeInt(1, SkidPictures + 1)));
        // The fade starts after 0.75 s and takes 0.25 s, so it ends at 1 s together with the rise,
        // and the puff is destroyed just as it has become invisible.
        EffectObjects::FadeSpriteTo(sprite, 0.0f, SkidFadeTime, engine::Ease::OutCubic)
            .SetDelay(SkidFadeDelay);
    }
    // The callback runs a second later, when the puff may already be gone, so it holds a handle
    // and looks the object up again.
    engine::Handle<engine::GameObject> handle = puff;
    engine::Tweens::Move(puff->transform(), {0.0f, engine::Random::Range(SkidRiseMin, SkidRiseMax), 0.0f},
                         SkidRiseTime)
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .OnComplete([handle] {
            if (engine::GameObject* done = handle.Get()) {
                engine::Engine::Current().Destroy(done);
            }
        });
}
