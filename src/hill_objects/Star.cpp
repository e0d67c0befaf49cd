/*
 * Readies a star for reuse by resetting its collected flag, visibility and animation; a missing
 * renderer or animator is skipped.
 */
#include "hill_objects/Star.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/SpriteAnimator.h"

void Star::TurnOn()
{
    isTriggered = false;
    if (auto* renderer = gameObject()->GetComponent<engine::Renderer>()) {
        renderer->SetEnabled(true);
    }
    if (auto* animator = gameObject()->GetComponent<engine::SpriteAnimator>()) {
        animator->PlayFromStart("StarIdle");
    }
}
