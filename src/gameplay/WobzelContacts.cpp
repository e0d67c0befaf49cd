// The character's contacts with the hill's objects.

#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "gameplay/RunPhysics.h"
#include "gameplay/Wobzel.h"

// Only objects on the power-line layer cause a reaction. The sound's own delay keeps repeated
// contacts from stacking it.
void Wobzel::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    const engine::GameObject* other = collision.gameObject;
    if (other != nullptr && other->layer() == RunPhysics::PowerLineLayer) {
        HitSFXPowerLine();
    }
}
