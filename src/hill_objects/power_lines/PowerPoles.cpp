/*
 * Pushes the pole's own body by a fixed force when something hits it; hits between two such poles
 * are ignored, so they do not set each other moving.
 */
#include "hill_objects/power_lines/PowerPoles.h"

#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

void PowerPoles::Start()
{
    body = GetComponent<engine::Rigidbody2D>();
    pole = this;
}

void PowerPoles::OnCollisionEnter2D(const engine::Collision2D& collision)
{
    if (!enabled() || collision.gameObject == nullptr ||
        collision.gameObject->GetComponent<PowerPoles>() != nullptr) {
        return;
    }
    if (engine::Rigidbody2D* rb = body.Get()) {
        rb->AddForce(force, engine::ForceMode2D::Force);
    }
}
