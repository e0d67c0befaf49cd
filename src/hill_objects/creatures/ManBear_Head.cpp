/*
 * Passes the touches of the head on to the man-bear: both physics callbacks end in `Touched`,
 * which filters by name and calls `Trigger` on the parent.
 */
#include "hill_objects/creatures/ManBear_Head.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "hill_objects/creatures/ManBear.h"

void ManBear_Head::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    Touched(collision.collider != nullptr ? collision.collider->gameObject() : nullptr);
}

void ManBear_Head::OnTriggerEnter2D(engine::Collider2D& other)
{
    Touched(other.gameObject());
}

void ManBear_Head::Touched(const engine::GameObject* other)
{
    // A collision without a collider arrives here as null and is dropped.
    if (other == nullptr || other->name() != "Wobzel") {
        return;
    }
    if (engine::Transform* parent = transform()->parent()) {
        if (auto* manBear = parent->gameObject()->GetComponent<ManBear>()) {
            manBear->Trigger();
        }
    }
}
