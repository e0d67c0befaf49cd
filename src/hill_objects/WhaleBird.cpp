#include "hill_objects/WhaleBird.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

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
