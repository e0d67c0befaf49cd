/*
 * Runs a rock through three states: resting, bumped loose and smashed. Awake caches the renderer,
 * collider and body in handles, and the other methods check those before use. While isBumped is
 * false, FixedUpdate holds the rock in place and Update turns it through its transform; Fling or
 * BounceMeteor sets the flag, after which the physics body moves by itself. ResetCollider clears
 * the flag and locks the body again. The cream decides whether a resting body is left as it is or
 * made kinematic and frozen.
 */
#include "hill_objects/hazards/MeteoriteSky.h"

#include <algorithm>

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/RunCharacter.h"
#include "gameplay/RunContext.h"
#include "presentation/SoundManager.h"

const std::array<const char*, 3> MeteoriteSky::hitSoundList = {"asteroid-bump-1", "asteroid-bump-2",
                                                               "asteroid-bump-3"};

namespace {

// A smashed rock's explosion is half again its size.
constexpr float SmashScale = 1.5f;

// The spins of the sky rocks come from a source of their own: the band makes dozens of rocks at the
// start of a run, and their draws would otherwise shift everything the hill draws after them.
engine::RandomSource& SpinSource()
{
    // The fixed seed gives the same series of spins in each process. The static source is shared
    // by the rocks and is not reseeded between runs, so a later run carries on in the series.
    static engine::RandomSource source(0x5c7a0c4bu);
    return source;
}

} // namespace

bool MeteoriteSky::CreamIsActive()
{
    RunCharacter* wobzel = RunContext::Current().Character();
    return wobzel != nullptr && wobzel->RunFlag(RunCharacter::Flag::AsteroidCream);
}

void MeteoriteSky::Awake()
{
    selfRend = GetComponent<engine::Renderer>();
    selfCol = GetComponent<engine::Collider2D>();
    selfRB = GetComponent<engine::Rigidbody2D>();
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->SetGravityScale(0.0f);
    }
    // Must follow the lookup of selfRB, since SetPhysLock, FixBody and ResetSpeed work through
    // that handle and do nothing while it is empty.
    SetPhysLock(true);
    isBumped = false;
    if (!CreamIsActive()) {
        FixBody();
    }
    ResetSpeed();
}

void MeteoriteSky::FixBody()
{
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->SetConstraints(engine::FreezeAll);
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    }
}

void MeteoriteSky::FixedUpdate()
{
    engine::Rigidbody2D* body = selfRB.Get();
    if (body == nullptr) {
        return;
    }
    if (!isBumped) {
        // Cancels in each physics step whatever push a resting rock took, which matters while the
        // cream leaves its body unfixed.
        body->SetVelocity({0.0f, 0.0f});
    }
    const float spin = body->angularVelocity();
    if (spin > maxRotCap || spin < -maxRotCap) {
        body->SetAngularVelocity(std::clamp(spin, -maxRotCap, maxRotCap));
    }
}

void MeteoriteSky::Update()
{
    if (RunContext::Current().IsPaused()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    // Counted down before the isBumped test, so that a loose rock can sound again on a later bump.
    // The value simply runs on below zero while nothing hits the rock.
    hitSFXDelay -= dt;
    if (isBumped) {
        return;
    }
    engine::Vec3 angles = transform()->localEulerAngles();
    angles.z += rotateSpeed * dt;
    transform()->SetLocalEulerAngles(angles);
    engine::Rigidbody2D* body = selfRB.Get();
    // Catches a rock that was left unfixed because the cream was on. The body type test keeps
    // FixBody from running again in each frame once the rock is kinematic.
    if (body != nullptr && body->bodyType() != engine::RigidbodyType2D::Kinematic && !CreamIsActive()) {
        FixBody();
    }
}

void MeteoriteSky::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    const engine::Renderer* renderer = selfRend.Get();
    if (renderer == nullptr || !renderer->enabled() || !renderer->IsVisibleToAnyCamera() ||
        collision.gameObject == nullptr || collision.gameObject->name() != "Wobzel" || CreamIsActive()) {
        return;
    }
    if (hitSFXDelay <= 0.0f) {
        SoundManager::PlaySound("meteorite");
    }
    // Renewed even when no sound played, so contacts that come less than 0.5 s apart stay silent
    // after the first one. Fling differs: it restarts the gap only when it plays a sound.
    hitSFXDelay = HitSoundGap;
}

void MeteoriteSky::Fling(engine::Rigidbody2D& /*source*/)
{
    // Has to run before isBumped is set below, as the flag is what limits the charge to the first
    // bump. If the cream ends with this charge the rock still stays loose, because Update returns
    // early for bumped rocks.
    if (!isBumped) {
        if (RunCharacter* wobzel = RunContext::Current().Character()) {
            wobzel->UseAsteroidCream();
        }
    }
    // A rock fixed before the cream came on is let go as well.
    if (engine::Rigidbody2D* body = selfRB.Get();
        body != nullptr && body->bodyType() == engine::RigidbodyType2D::Kinematic) {
        body->SetBodyType(engine::RigidbodyType2D::Dynamic);
        body->SetConstraints(0);
    }
    SetPhysLock(false);
    if (hitSFXDelay <= 0.0f) {
        const auto pick =
            static_cast<std::size_t>(engine::Random::RangeInt(0, static_cast<int>(hitSoundList.size())));
        SoundManager::PlaySound(hitSoundList[pick]);
        hitSFXDelay = HitSoundGap;
    }
    isBumped = true;
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        // Adds to the present spin, so repeated bumps build up until FixedUpdate caps them: 80
        // plus a rotateSpeed of 35 gives 115, which is cut to 90 in the next step.
        body->SetAngularVelocity(body->angularVelocity() + rotateSpeed);
    }
}

void MeteoriteSky::Smash()
{
    SoundManager::PlaySound("explosion-other");
    engine::Transform* parent = transform()->parent();
    EffectObjects::MakeExplosionObject(
        ExplosionTemplate, parent != nullptr ? parent->gameObject() : nullptr, transform()->position(),
        {SmashScale, SmashScale, SmashScale}, EffectObjects::ExplosionAnimCompleteDefault);
    // A disabled renderer also silences the thud, since OnCollisionEnter2D ignores a rock that
    // isn't drawn.
    if (engine::Renderer* renderer = selfRend.Get()) {
        renderer->SetEnabled(false);
    }
}

void MeteoriteSky::ResetSpeed()
{
    // Takes two draws, first the size and then the sign: 20 followed by 0.7 gives -20.
    rotateSpeed = SpinSource().Range(minRot, maxRot);
    if (SpinSource().Value() > 0.5f) {
        rotateSpeed = -rotateSpeed;
    }
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

void MeteoriteSky::ResetCollider()
{
    if (engine::Collider2D* collider = selfCol.Get()) {
        collider->SetEnabled(true);
    }
    // Leaves the body type alone. With isBumped false again, Update fixes a body that is still
    // dynamic in its next unpaused frame if the cream is off.
    SetPhysLock(true);
    isBumped = false;
}

void MeteoriteSky::SetPhysLock(bool state)
{
    engine::Rigidbody2D* body = selfRB.Get();
    if (body == nullptr) {
        return;
    }
    if (state) {
        body->Sleep();
        body->SetDrag(staticLinearDrag);
    } else {
        body->WakeUp();
        body->SetDrag(movingLinearDrag);
    }
}

void MeteoriteSky::BounceMeteor(MeteoriteSky& other)
{
    other.SetPhysLock(false);
    // With the flag set, a later Fling on that rock uses no charge.
    other.isBumped = true;
}
