/*
 * Switches the bird's colliders, counts its spits and kills a character it still holds.
 */
#include "hill_objects/WhaleBird.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/Wobzel.h"

void WhaleBird::SetAllColliders(bool state)
{
    for (engine::Collider2D* collider : gameObject()->GetComponentsInChildren<engine::Collider2D>(true)) {
        collider->SetEnabled(state);
    }
}

// The bird's spit animation and sound arrive with the bird; the count is kept.
void WhaleBird::Barf()
{
    ++barfs;
}

void WhaleBird::DeathCheck()
{
    Wobzel* wobzel = Wobzel::instance.Get();
    // The flag is set only once the character is found attached to this bird, so calls made before
    // that do not use up the single check.
    if (checkedDeath || wobzel == nullptr || wobzel->AttachedObject.Get() != gameObject()) {
        return;
    }
    checkedDeath = true;
    wobzel->FishDeath();
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
}
