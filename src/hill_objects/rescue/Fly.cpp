/*
 * The frame update refills `punchTimer`, and the physics step turns that timer into a share of
 * steering toward a target velocity. Punches set the timer back and shove the bodies, so the shove
 * carries the fly until control returns. `speed` is both the cruising value and the boost flag.
 * Steering and recovery wait for `DoActivate`, and `Awake` has to come first because it finds the
 * body and fills the timer.
 */
#include "hill_objects/rescue/Fly.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Noise.h"
#include "engine/base/Numbers.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "gameplay/RunContext.h"
#include "gameplay/RunHill.h"
#include "presentation/SoundManager.h"
#include "presentation/SpriteRendAnim.h"

namespace {

constexpr const char* BuzzLoop = "rescue-fly-buzz-loop";
constexpr const char* BoostLoop = "rescue-fly-boost-loop";
constexpr const char* BoostFart = "rescue-fly-fart-";
constexpr int BoostFarts = 3;
constexpr const char* VoiceLine = "fly-vo-";

std::string VectorText(engine::Vec2 v)
{
    return "(" + engine::FormatFixed(v.x, 2) + ", " + engine::FormatFixed(v.y, 2) + ")";
}

} // namespace

void Fly::Awake()
{
    speed = baseSpeed;
    punchTimer = punchDelay;
    rb = GetComponent<engine::Rigidbody2D>();
    if (!spriteAnim) {
        spriteAnim = gameObject()->GetComponentInChildren<SpriteRendAnim>(true);
    }
    if (!smokeParticles) {
        smokeParticles = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
    }
    if (engine::ParticleSystem* particles = smokeParticles.Get()) {
        particles->Stop();
    }
    if (const SpriteRendAnim* clips = spriteAnim.Get()) {
        animIdle = clips->GetAnimIndex("idle");
        animBoost = clips->GetAnimIndex("boost");
    }
}

void Fly::Update()
{
    if (!activated || RunContext::Current().IsPaused()) {
        return;
    }
    // The inner maximum is the cap: the timer stops at `punchDelay`, but one already above it is
    // not pulled down.
    punchTimer = std::min(punchTimer + engine::Time::deltaTime(), std::max(punchTimer, punchDelay));
}

void Fly::FixedUpdate()
{
    if (!activated || RunContext::Current().IsPaused()) {
        return;
    }
    const RunHill* hill = RunContext::Current().Hill();
    // Without a hill the height error is zero, so there is no climb and the tilt comes from
    // `rotateOffset` alone, 1 × 5 = 5 degrees.
    const float height = hill != nullptr ? hill->GetGroundHeightRelativeWobzel() : groundTargetDistance;
    const float n =
        engine::Noise::Perlin(0.0f, static_cast<float>(engine::Time::time()) * noiseFrequency) - 0.5f;
    Steer(n, height);
}

engine::Vec2 Fly::TargetVelocity(float n, float heightOverHill) const
{
    // The exact float comparison works because `StartBoost` copies `turboSpeed` itself into
    // `speed`. Changing `turboSpeed` during a boost would break the match.
    const float w = speed == turboSpeed ? boostWobble : 1.0f;
    const float wobble = w * n * noiseAmplitude;
    const engine::Rigidbody2D* body = rb.Get();
    const float angle = (body != nullptr ? body->rotation() : 0.0f) * engine::Deg2Rad;
    const engine::Vec2 right{std::cos(angle), std::sin(angle)};
    // At rotation 0, cruising at 3 with n = 0.2, the wobble is 0.2 × 20 = 4 and the target is (7,
    // 4). At height 3 the climb below adds 5 - 3 = 2, giving (7, 6). Above the target height it
    // adds nothing.
    engine::Vec2 target = right * (speed + wobble) + engine::Vec2{0.0f, wobble};
    target.y += std::max(groundTargetDistance - heightOverHill, 0.0f);
    return target;
}

float Fly::Tilt(float heightOverHill) const
{
    // At height 3 this gives (5 - 3 + 1) × 5 = 15 degrees nose up; at height 14 the result of -40
    // is held at -35.
    return std::clamp((groundTargetDistance - heightOverHill + rotateOffset) * tiltPerUnit, minTilt, maxTilt);
}

void Fly::Steer(float n, float heightOverHill)
{
    distanceFromGround = heightOverHill;
    engine::Rigidbody2D* body = rb.Get();
    if (body == nullptr) {
        return;
    }
    targetVelocity = TargetVelocity(n, heightOverHill);
    // Halfway through recovery, 1 of 2 seconds, the share is 0.5 × 0.5 = 0.25, so a quarter of the
    // velocity gap closes this step. A negative timer gives 0, though tilt and spin damping still
    // apply. A delay of zero or less also gives 0, which avoids the division.
    const float share =
        punchDelay > 0.0f ? std::clamp(punchTimer / punchDelay, 0.0f, 1.0f) * steerShare : 0.0f;
    const engine::Vec2 v = body->velocity();
    body->SetVelocity(v + (targetVelocity - v) * share);
    body->SetRotation(Tilt(heightOverHill));
    body->SetAngularVelocity(body->angularVelocity() * spinDamping);
}

void Fly::PunchFly(engine::Vec2 push)
{
    // With delays of 2 and 3, a punch at full control sets the timer to 0, and a second one right
    // after sets it to -1. That is the floor, so full control is never more than 3 seconds away.
    punchTimer = std::max(std::min(punchTimer - punchDelay, 0.0f), -(punchMaxDelay - punchDelay));
    ++punches;
    // A zero push still costs steering and counts as a punch; it only moves nothing.
    if (push.x == 0.0f && push.y == 0.0f) {
        return;
    }
    const engine::Vec2 shove = push * PUNCHFACTOR;
    if (engine::Rigidbody2D* body = rb.Get()) {
        // The shove acts twice: a push of (1, 0) adds 11 to the velocity directly, and the impulse
        // then adds 11 divided by the mass.
        body->SetVelocity(body->velocity() + shove);
        body->AddForce(shove, engine::ForceMode2D::Impulse);
    }
    engine::Log::Info("fly punch with force " + VectorText(push) + " x " +
                      engine::FormatInvariant(PUNCHFACTOR));
}

void Fly::PunchWobzel(engine::Vec2 push)
{
    // The push is reduced before `PunchFly` applies its own factor: a push of 4 reaches the fly as
    // 1 × 11 = 11, while the seat gets 4 × 13 = 52.
    PunchFly(push * WOBZELPUNCHREDUCE);
    if (push.x != 0.0f || push.y != 0.0f) {
        if (engine::Rigidbody2D* seat = seatRB.Get()) {
            const engine::Vec2 shove = push * WOBZELPUNCHFACTOR;
            seat->SetVelocity(seat->velocity() + shove);
            seat->AddForce(shove, engine::ForceMode2D::Impulse);
        }
    }
    engine::Log::Info("Wobzel punch with force " + VectorText(push) + " x " +
                      engine::FormatInvariant(WOBZELPUNCHFACTOR));
}

void Fly::StartBoost()
{
    if (speed == turboSpeed) {
        return;
    }
    speed = turboSpeed;
    // The index stays -1 when `Awake` found no clip player, so the clip change is skipped while
    // speed and sounds still switch.
    if (SpriteRendAnim* clips = spriteAnim.Get(); clips != nullptr && animBoost >= 0) {
        clips->SetAnim(animBoost);
    }
    PlayFlyVO();
    SoundManager::StopSound(BuzzLoop);
    SoundManager::PlaySound(BoostLoop, false, true);
    SoundManager::PlaySound(BoostFart + std::to_string(engine::Random::RangeIntInclusive(1, BoostFarts)));
}

void Fly::StopBoost()
{
    if (speed == baseSpeed) {
        return;
    }
    speed = baseSpeed;
    if (SpriteRendAnim* clips = spriteAnim.Get(); clips != nullptr && animIdle >= 0) {
        clips->SetAnim(animIdle);
    }
    SoundManager::PlaySound(BuzzLoop, false, true);
    SoundManager::StopSound(BoostLoop);
}

void Fly::DoActivate()
{
    activated = true;
    PlayFlyVO();
}

void Fly::PlayFlyVO()
{
    StopFlyVO();
    SoundManager::PlaySound(VoiceLine + std::to_string(engine::Random::RangeIntInclusive(1, numClips)));
}

void Fly::StopFlyVO()
{
    // The names count from 1, the same range `PlayFlyVO` draws from, so `numClips` has to match
    // the numbered sounds.
    for (int i = 1; i <= numClips; ++i) {
        SoundManager::StopSound(VoiceLine + std::to_string(i));
    }
}
