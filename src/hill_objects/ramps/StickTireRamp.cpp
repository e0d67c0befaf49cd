/*
 * The first touch by an object named "Bike" or "Wobzel" breaks the ramp up: the base component is
 * disabled, then each part has its collider enabled, its constraints removed and its body woken
 * before any impulse. The touch handler keeps the once-only latch; `FallApart` does not check it
 * itself.
 */
#include "hill_objects/ramps/StickTireRamp.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

void StickTireRamp::OnTriggerEnter2D(engine::Collider2D& other)
{
    const std::string& name = other.gameObject()->name();
    if (isTriggered || (name != "Bike" && name != "Wobzel")) {
        return;
    }
    FallApart();
    isTriggered = true;
}

void StickTireRamp::FallApart()
{
    if (engine::Component* base = baseRamp.Get()) {
        base->SetEnabled(false);
    }
    for (const auto& handle : rampParts) {
        engine::Rigidbody2D* part = handle.Get();
        if (part == nullptr) {
            continue;
        }
        if (auto* collider = part->GetComponent<engine::Collider2D>()) {
            collider->SetEnabled(true);
        }
        part->SetConstraints(engine::RigidbodyConstraintsNone);
        part->WakeUp();
        // Zero or less still frees the part; only the kick is skipped.
        if (fallApartForce <= 0.0f) {
            continue;
        }
        // A circle collider marks the part that rolls. Its negative torque turns it clockwise, as
        // a wheel rolling toward +x turns.
        if (part->GetComponent<engine::CircleCollider2D>() != nullptr) {
            part->AddForce({fallApartForce, 0.0f}, engine::ForceMode2D::Impulse);
            part->AddTorque(-fallApartForce, engine::ForceMode2D::Impulse);
        } else {
            part->AddForce({-fallApartForce, 0.0f}, engine::ForceMode2D::Impulse);
        }
    }
}
