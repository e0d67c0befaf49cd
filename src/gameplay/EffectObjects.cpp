// Explosion sprites, smoke puffs and sprite fades.
#include "gameplay/EffectObjects.h"

#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"

namespace {

// Subtracted from z, so an explosion asked for at z 2 ends up at z 0.9.
constexpr float ExplosionDepthShift = 1.1f;

} // namespace

engine::GameObject* EffectObjects::MakeExplosionObject(const std::string& templateName,
                                                          engine::GameObject* parent, engine::Vec3 position,
                                                          engine::Vec3 scale, ExplosionComplete onComplete)
{
    engine::Engine& eng = engine::Engine::Current();
    if (templateName.empty() || !eng.HasTemplate(templateName)) {
        engine::Log::Warning("MakeExplosionObject: prefab not specified or invalid");
        return nullptr;
    }
    engine::GameObject* copy = eng.Instantiate(templateName);
    if (copy == nullptr) {
        engine::Log::Error("MakeExplosionObject: error creating copy of prefab " + templateName);
        return nullptr;
    }
    copy->SetName("Explosion");
    if (parent != nullptr) {
        copy->transform()->SetParent(parent->transform());
    }
    // The world position is set after parenting, so the parent's own place does not shift the
    // explosion; the scale is local and still multiplies with the parent's.
    copy->transform()->SetPosition({position.x, position.y, position.z - ExplosionDepthShift});
    copy->transform()->SetLocalScale(scale);
    auto* animator = copy->GetComponent<engine::SpriteAnimator>();
    // Without an animator the copy is returned with no handler and no clip playing, so onComplete
    // never runs and nothing here destroys it.
    if (animator == nullptr) {
        engine::Log::Warning("MakeExplosionObject: animator not found on prefab " + templateName);
        return copy;
    }
    // An empty function tests false and selects the default. A caller's handler replaces the
    // default, so the copy lives on unless that handler destroys it.
    if (onComplete) {
        animator->animationCompleted.Add(std::move(onComplete));
    } else {
        animator->animationCompleted.Add(&ExplosionAnimCompleteDefault);
    }
    // Started after the handler is attached, so the end of even a very short clip reaches it.
    animator->PlayFromFrame("Explosion", 0);
    return copy;
}

void EffectObjects::ExplosionAnimCompleteDefault(engine::SpriteAnimator& animator,
                                                    const engine::SpriteAnimationClip& /*clip*/)
{
    if (animator.gameObject() != nullptr) {
        engine::Engine::Current().Destroy(animator.gameObject());
    }
}

engine::GameObject* EffectObjects::MakeSmokeObject(const std::string& templateName, engine::Vec3 position,
                                                      engine::Vec3 scale)
{
    engine::GameObject* smoke = nullptr;
    // Once set, the hook decides alone: if it returns nullptr there is no fallback to the template
    // and no puff.
    if (smokeFromPool) {
        smoke = smokeFromPool();
    } else if (!templateName.empty() && engine::Engine::Current().HasTemplate(templateName)) {
        smoke = engine::Engine::Current().Instantiate(templateName);
    }
    if (smoke == nullptr) {
        return nullptr;
    }
    // Set on every call, because a puff from the pool may carry values from its last use.
    smoke->SetName("Smoke");
    smoke->transform()->SetPosition(position);
    smoke->transform()->SetLocalScale(scale);
    return smoke;
}

engine::Tween EffectObjects::FadeSpriteTo(engine::ToolkitSprite* sprite, float alpha, float duration,
                                             engine::Ease ease)
{
    return engine::Tweens::Fade(sprite, alpha, duration).SetEase(ease);
}

void EffectObjects::ResetState()
{
    // The hook is static and would otherwise stay set; afterwards smoke comes from the template
    // again.
    smokeFromPool = nullptr;
}
