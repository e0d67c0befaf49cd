/*
 * Walks the power line groups found in the scene and enables or disables each collider whose
 * handle still resolves, skipping destroyed lines.
 */
#include "hill_objects/PowerPoleGen.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Engine.h"

void PowerPoleGen::SetAllLineCollision(bool state)
{
    for (PowerPoleGen* group : engine::Engine::Current().FindObjectsOfType<PowerPoleGen>()) {
        for (const auto& line : group->powerLines) {
            if (engine::Collider2D* collider = line.Get()) {
                collider->SetEnabled(state);
            }
        }
    }
}
