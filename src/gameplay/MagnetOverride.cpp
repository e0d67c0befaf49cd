/*
 * Weakens a magnet and a seat spring on demand and brings them back by two timers that run one
 * after the other. Start records the full values, so it must run before RunOverride, which zeroes
 * both timers and applies the weak values. Update then fills the delay timer, and after it the
 * growth timer, whose progress sets the strength. The override counts as over once both timers
 * have reached their times.
 */
#include "gameplay/MagnetOverride.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/GameManager.h"
#include "gameplay/HillRides.h"

void MagnetOverride::Start()
{
    if (BodyMagnet* held = magnet.Get()) {
        magCol = held->GetComponent<engine::CircleCollider2D>();
        if (engine::CircleCollider2D* col = magCol.Get()) {
            startRadius = col->radius();
        }
        startForce = held->MagnetForce();
        startMagnetPos = held->transform()->localPosition();
    } else {
        engine::Log::Warning("no RigidbodyMagnet assigned to MagnetOverride on " + gameObject()->name());
    }
    if (engine::SpringJoint2D* joint = spring.Get()) {
        startFreq = joint->frequency();
    } else {
        engine::Log::Warning("no SpringJoint2D assigned to MagnetOverride on " + gameObject()->name());
    }
    // A full growth timer keeps Update from running a regrowth before the first blast.
    growTimer = regrowTime;
}

void MagnetOverride::RunOverride(float xVel, float yVel)
{
    waitTimer = 0.0f;
    growTimer = 0.0f;
    if (engine::CircleCollider2D* col = magCol.Get()) {
        col->SetRadius(shrinkRadius);
        if (BodyMagnet* held = magnet.Get()) {
            held->SetMagnetForce(shrinkForce);
            if (removeMagnetDuringDelay) {
                held->transform()->SetLocalPosition(startMagnetPos + magOffset);
            }
        }
    }
    if (engine::SpringJoint2D* joint = spring.Get()) {
        joint->SetFrequency(shrinkFreq);
    }
    engine::Rigidbody2D* body = affectBody.Get();
    if (body != nullptr && (xVel != 0.0f || yVel != 0.0f)) {
        // A blast of (2, 1) gives an impulse of (10, 5).
        body->AddForce(engine::Vec2{xVel, yVel} * PUNCHFACTOR, engine::ForceMode2D::Impulse);
    }
}

void MagnetOverride::Update()
{
    if (GameManager::IsPaused() || magCol.Get() == nullptr) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    BodyMagnet* held = magnet.Get();
    engine::Rigidbody2D* body = affectBody.Get();
    if (IsOverriding() && body != nullptr && held != nullptr && maxAffectDist > 0.0f) {
        const bool removed = removeMagnetDuringDelay && waitTimer < delayTime;
        // While the magnet is moved away, the body's position is shifted by the same offset, so
        // the two cancel out and the distance is measured from the resting place. The local offset
        // is added to world coordinates, which is exact while the magnet's parent is neither
        // rotated nor scaled.
        const engine::Vec3 offset = removed ? magOffset : engine::Vec3{};
        const engine::Vec3 at = held->transform()->position();
        const engine::Vec2 bodyAt = body->position();
        const float dx = bodyAt.x + offset.x - at.x;
        const float dy = bodyAt.y + offset.y - at.y;
        if (std::sqrt(dx * dx + dy * dy) > maxAffectDist) {
            EndOverride();
            return;
        }
    }
    if (waitTimer < delayTime) {
        waitTimer += dt;
    }
    // The frame that completes the delay also takes the first regrowth step. Because `growTimer`
    // is never negative, passing this test also means `regrowTime` is above zero, so the division
    // below is defined.
    if (waitTimer >= delayTime && growTimer < regrowTime) {
        if (removeMagnetDuringDelay) {
            ReturnMagnet();
        }
        growTimer += dt;
        // The last step usually overshoots `regrowTime`; the clamp makes it land exactly on full
        // strength.
        ApplyStrength(std::clamp(growTimer / regrowTime, 0.0f, 1.0f));
    }
}

void MagnetOverride::ReturnMagnet()
{
    if (BodyMagnet* held = magnet.Get()) {
        held->transform()->SetLocalPosition(startMagnetPos);
    }
}

void MagnetOverride::EndOverride()
{
    if (removeMagnetDuringDelay) {
        ReturnMagnet();
    }
    // Both timers go to their ends so that IsOverriding turns false and Update starts no further
    // regrowth.
    waitTimer = delayTime;
    growTimer = regrowTime;
    ApplyStrength(1.0f);
}

void MagnetOverride::ApplyStrength(float t)
{
    if (engine::CircleCollider2D* col = magCol.Get()) {
        // With a weak radius of 1 and a full radius of 5, t = 0.25 gives 2.
        col->SetRadius(shrinkRadius + t * (startRadius - shrinkRadius));
        if (BodyMagnet* held = magnet.Get()) {
            held->SetMagnetForce(shrinkForce + t * (startForce - shrinkForce));
        }
    }
    if (engine::SpringJoint2D* joint = spring.Get()) {
        joint->SetFrequency(shrinkFreq + t * (startFreq - shrinkFreq));
    }
}
