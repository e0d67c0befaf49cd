/*
 * Narrows the solid and trigger contacts of a front part to bodiless objects outside the "Slug"
 * layer and hands them to the slug, which makes the final choice. Nothing passes until the slug
 * has set `pControl` and `activeDetect`.
 */
#include "hill_objects/rescue/RescueSlugSmashDetector.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "hill_objects/rescue/RescueSlug.h"

void RescueSlugSmashDetector::Detect(engine::GameObject& other)
{
    RescueSlug* slug = pControl.Get();
    if (!activeDetect || slug == nullptr) {
        return;
    }
    // The layer test is needed beside the body test, because some of the slug's own colliders,
    // such as the seat's, sit on objects without a body.
    if (other.layer() == engine::PhysicsWorld::Get().layers().NameToLayer("Slug") ||
        other.GetComponent<engine::Rigidbody2D>() != nullptr) {
        return;
    }
    slug->DestroyObjectInFront(&other);
}

void RescueSlugSmashDetector::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (collision.gameObject != nullptr) {
        Detect(*collision.gameObject);
    }
}

void RescueSlugSmashDetector::OnTriggerEnter2D(engine::Collider2D& other)
{
    Detect(*other.gameObject());
}
