/*
 * Leaves the end of the object to its clip: the shared explosion handler is called on completion,
 * and an object without an animator is destroyed at once.
 */
#include "hill_objects/Lightning.h"

#include "core/ManagerUtilities.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/SpriteAnimator.h"

void Lightning::Start()
{
    auto* animator = GetComponent<engine::SpriteAnimator>();
    if (animator == nullptr) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    animator->animationCompleted.Add(&ManagerUtilities::ExplosionAnimCompleteDefault);
}
