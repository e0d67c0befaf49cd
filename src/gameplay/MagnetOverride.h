#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class CircleCollider2D;
class Rigidbody2D;
class SpringJoint2D;
} // namespace engine

class BodyMagnet;

// Loosens the magnet that holds a body on a ride's seat (the rescue slug's) for a while when a blast
// hits it, and pushes the held body along the blast: the magnet's reach, strength and the seat
// spring drop to their weak values, hold there for `delayTime` and grow back linearly over
// `regrowTime`. When the held body gets too far from the magnet the override ends at once. Sits on
// the seat; asteroid impacts, bomb blasts and the cloud punch call `RunOverride`.
class MagnetOverride : public engine::Cloneable<MagnetOverride> {
public:
    // Impulse per unit of blast velocity given to the held body.
    static constexpr float PUNCHFACTOR = 5.0f;

    // Takes the magnet's full reach, strength and resting place and the spring's frequency.
    void Start() override;
    // Runs the delay and the regrowth, and ends the override early when the body has left.
    void Update() override;

    // A blast of (xVel, yVel) hit the held body: weakens the magnet now (restarting the delay) and
    // pushes `affectBody` by (xVel, yVel) × PUNCHFACTOR; a zero blast only weakens.
    void RunOverride(float xVel, float yVel);
    // Whether the magnet is weakened or still growing back.
    bool IsOverriding() const { return waitTimer < delayTime || growTimer < regrowTime; }

    // The seat's magnet to weaken (none: only the spring is driven).
    engine::Handle<BodyMagnet> magnet;
    // The magnet's circle-collider radius right after a blast, world units.
    float shrinkRadius = 0.0f;
    // The magnet's strength right after a blast.
    float shrinkForce = 0.0f;
    // Move the magnet `magOffset` away from its resting place during the delay.
    bool removeMagnetDuringDelay = false;
    // A spring joint of the seat (none: no spring is driven).
    engine::Handle<engine::SpringJoint2D> spring;
    // The spring frequency right after a blast, hertz.
    float shrinkFreq = 0.0f;
    // Seconds the weak state holds before it grows back.
    float delayTime = 0.0f;
    // Seconds the regrowth takes.
    float regrowTime = 0.0f;
    // The body pushed by a blast and watched for leaving (none: no push, no early end).
    engine::Handle<engine::Rigidbody2D> affectBody;
    // Distance from the magnet beyond which the override ends at once (0: never).
    float maxAffectDist = 0.0f;

    // Taken when the object starts.
    engine::Handle<engine::CircleCollider2D> magCol;
    float startRadius = 0.0f;
    float startForce = 0.0f;
    float startFreq = 0.0f;
    engine::Vec3 startMagnetPos;
    // Seconds spent in the delay and in the regrowth.
    float waitTimer = 0.0f;
    float growTimer = 0.0f;
    // Where a removed magnet sits, relative to its resting place.
    engine::Vec3 magOffset{0.0f, -10.0f, 0.0f};

private:
    // Puts a removed magnet back on its resting place.
    void ReturnMagnet();
    // Ends the override with everything back at full strength.
    void EndOverride();
    // Sets reach, strength and spring frequency at t (0 weak, 1 full) of the regrowth.
    void ApplyStrength(float t);
};
