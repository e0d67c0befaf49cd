/*
 * Runs a random blink timer until the eye is hit, then knocks it down for good. `Trigger` sets
 * `isTriggered`, which stops the blinking in `Update` and makes later hits return early. It
 * changes the eye's own body and passes the hit on to the stalk, which handles its segments
 * itself.
 */
#include "hill_objects/creatures/EyeStickEye.h"

#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/RunContext.h"
#include "hill_objects/creatures/EyeStick.h"
#include "presentation/SoundManager.h"

namespace {

// A knocked-down eye: pushed down, falling harder and heavier than the stalk.
constexpr float HitPush = 5.0f;
constexpr float HitGravity = 1.95f;
constexpr float HitMassFactor = 1.25f;

} // namespace

void EyeStickEye::Awake()
{
    selfRB = GetComponent<engine::Rigidbody2D>();
    selfAnim = GetComponent<engine::SpriteAnimator>();
    timeToNextBlink = engine::Random::Range(blinkMin, blinkMax);
}

void EyeStickEye::Update()
{
    if (isTriggered || RunContext::Current().IsPaused()) {
        return;
    }
    timeToNextBlink -= engine::Time::deltaTime();
    // A fresh delay is drawn at each blink, so the eyes of several stalks do not blink in step.
    if (timeToNextBlink <= 0.0f) {
        timeToNextBlink = engine::Random::Range(blinkMin, blinkMax);
        if (engine::SpriteAnimator* animator = selfAnim.Get()) {
            animator->PlayFromStart("EyestickEyeBlink");
        }
    }
}

void EyeStickEye::Trigger(bool playSound)
{
    if (isTriggered) {
        return;
    }
    isTriggered = true;
    ++triggers;
    // The stalk's list of segments leaves out the eye, so the eye gets its own push and gravity
    // here.
    if (engine::Rigidbody2D* body = selfRB.Get()) {
        body->AddForce({0.0f, -HitPush}, engine::ForceMode2D::Impulse);
        body->SetGravityScale(HitGravity);
        // Scales the current mass, so a mass of 2 becomes 2.5; the early return above keeps this
        // from building up over repeated hits.
        body->SetMass(body->mass() * HitMassFactor);
    }
    if (engine::Transform* parent = transform()->parent()) {
        if (auto* stalk = parent->gameObject()->GetComponent<EyeStick>()) {
            stalk->RagdollStick();
        }
    }
    if (engine::SpriteAnimator* animator = selfAnim.Get()) {
        animator->Stop();
        animator->PlayFromStart("EyestickEyeClose");
    }
    if (playSound) {
        SoundManager::PlaySound("eye-stick-hit");
    }
}
