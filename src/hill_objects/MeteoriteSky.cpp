/*
 * Prepares a meteorite for its place in the sky: one reset draws the spin and stops the body, the
 * other makes it solid and puts it to rest. Flings are only counted.
 */
#include "hill_objects/MeteoriteSky.h"

#include "engine/base/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float SpinSpeedMin = 10.0f;
constexpr float SpinSpeedMax = 35.0f;

} // namespace

void MeteoriteSky::ResetSpeed()
{
    spinSpeed = engine::Random::Range(SpinSpeedMin, SpinSpeedMax);
    // Half the draws flip the sign, so 20 may become -20, but a spin slower than 10 never occurs.
    if (engine::Random::Value() < 0.5f) {
        spinSpeed = -spinSpeed;
    }
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}

void MeteoriteSky::ResetCollider()
{
    if (auto* collider = gameObject()->GetComponent<engine::Collider2D>()) {
        collider->SetEnabled(true);
    }
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) {
        body->Sleep();
        body->SetDrag(restingDrag);
    }
    isBumped = false;
}

void MeteoriteSky::Fling(engine::Rigidbody2D& /*source*/)
{
    ++flings;
}
