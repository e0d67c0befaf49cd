/*
 * Ties the bolt's removal to its animator's completion event; without an animator that event could
 * never come, so the object is destroyed at once.
 */
#include "hill_objects/hazards/Lightning.h"

#include "engine/scene/Engine.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "gameplay/EffectObjects.h"

void Lightning::Start()
{
    auto* animator = GetComponent<engine::SpriteAnimator>();
    if (animator == nullptr) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    animator->animationCompleted.Add(&EffectObjects::ExplosionAnimCompleteDefault);
}
