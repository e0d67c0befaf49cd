#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class ParticleSystem;
class Rigidbody2D;
} // namespace engine

class SpriteRendAnim;

// The rescue fly's flight controller, on the fly's root beside `RescueFly`. Once activated it steers
// the root body on every physics step: a cruise (or boost) speed along the fly's nose that wavers with
// noise, a climb while the fly is lower than its target height over the hill, and a tilt from the
// height error. Hazards that hit the fly, or the character on it, hand their push to `PunchFly` or
// `PunchWobzel` instead of moving the bodies themselves; a punch takes the steering away for a
// recovery of up to `punchMaxDelay` seconds.
class Fly : public engine::Cloneable<Fly> {
public:
    // A punch's push on the fly and on its seat, and how much of a rider's punch reaches the fly.
    static constexpr float PUNCHFACTOR = 11.0f;
    static constexpr float WOBZELPUNCHFACTOR = 13.0f;
    static constexpr float WOBZELPUNCHREDUCE = 0.25f;
    // The fly's voice lines ("fly-vo-1".."4").
    static constexpr int numClips = 4;
    // Share of the way to the target velocity per step at full control.
    static constexpr float steerShare = 0.5f;
    // The wobble while boosting, against the cruise's.
    static constexpr float boostWobble = 0.1f;
    // Degrees of tilt per unit of height error, and the tilt's limits.
    static constexpr float tiltPerUnit = 5.0f;
    static constexpr float minTilt = -35.0f;
    static constexpr float maxTilt = 45.0f;
    // What is left of the spin after each step.
    static constexpr float spinDamping = 0.75f;

    // Speed, recovery, body, clip player and particles; the particles stop.
    void Awake() override;
    // The recovery grows back while active and unpaused.
    void Update() override;
    // The steering while active and unpaused.
    void FixedUpdate() override;

    // Template and economy settings --------------------------------------------------------------

    // Cruise and boost speed, world units per second.
    float baseSpeed = 3.0f;
    float turboSpeed = 10.0f;
    // The wavering of speed and height: noise amplitude (units per second) and frequency (per second).
    float noiseAmplitude = 20.0f;
    float noiseFrequency = 1.0f;
    // The height over the hill the fly keeps, and the offset added to the height error for the tilt.
    float groundTargetDistance = 5.0f;
    float rotateOffset = 1.0f;
    // The recovery after a punch: full control after `punchDelay` seconds, at most `punchMaxDelay`.
    float punchDelay = 2.0f;
    float punchMaxDelay = 3.0f;
    engine::Handle<SpriteRendAnim> spriteAnim;
    engine::Handle<engine::ParticleSystem> smokeParticles;
    // The seat's body, set by `RescueFly`: a punch on the rider shoves it.
    engine::Handle<engine::Rigidbody2D> seatRB;

    // State --------------------------------------------------------------------------------------

    // Seconds into the recovery (`punchDelay` is full control; below 0 after repeated punches).
    float punchTimer = 0.0f;
    engine::Handle<engine::Rigidbody2D> rb;
    engine::Vec2 targetVelocity;
    // The current speed: `baseSpeed` or `turboSpeed`.
    float speed = 0.0f;
    float distanceFromGround = 0.0f;
    int animIdle = -1;
    int animBoost = -1;
    // Steering runs only once activated (the pick-up).
    bool activated = false;
    // Punches taken so far.
    int punches = 0;

    // Operations ---------------------------------------------------------------------------------

    // A push that reached the fly itself (a blast, a plane, a rock, a cloud's fist).
    void PunchFly(engine::Vec2 push);
    // A push that reached the character riding the fly: a quarter of it moves the fly, the whole
    // of it the seat.
    void PunchWobzel(engine::Vec2 push);
    // Boost speed, the boost clip, a voice, the boost loop and a fart; nothing while boosting.
    void StartBoost();
    // Cruise speed, the idle clip and the buzz loop; nothing while cruising.
    void StopBoost();
    // Steering on, with a voice.
    void DoActivate();
    // One voice line drawn at random, the others stopped.
    void PlayFlyVO();
    void StopFlyVO();
    // The velocity the fly steers toward for a noise sample `n` (already less 0.5) and the height
    // over the hill; also the tilt it takes (degrees).
    engine::Vec2 TargetVelocity(float n, float heightOverHill) const;
    float Tilt(float heightOverHill) const;
    // One steering step for a noise sample and a height.
    void Steer(float n, float heightOverHill);
};
