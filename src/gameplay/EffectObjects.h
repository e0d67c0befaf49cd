#pragma once

#include <functional>
#include <string>

#include "engine/base/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class SpriteAnimator;
class ToolkitSprite;
struct SpriteAnimationClip;
} // namespace engine

// The short-lived effect objects of a run: explosion sprites, smoke puffs and sprite fades. These are
// the operations other code has always called as ManagerUtilities' MakeExplosionObject,
// MakeSmokeObject and so on; they keep those names here, with the run that uses them. Static only;
// runs on the main thread.
class EffectObjects {
public:
    // Handler of a finished explosion clip.
    using ExplosionComplete =
        std::function<void(engine::SpriteAnimator&, const engine::SpriteAnimationClip&)>;

    // A puff from the smoke pool, or nullptr; unset means there is no pool. The smoke pool sets it
    // while it exists.
    static inline std::function<engine::GameObject*()> smokeFromPool;


    // A copy of the template named "Explosion" at `position` moved 1.1 toward the camera, playing
    // its clip "Explosion"; `onComplete` (default: destroy the copy) runs when the clip ends.
    // nullptr (logged) when the template is unknown or cannot be copied.
    static engine::GameObject* MakeExplosionObject(const std::string& templateName,
                                                   engine::GameObject* parent, engine::Vec3 position,
                                                   engine::Vec3 scale,
                                                   ExplosionComplete onComplete = nullptr);
    // Destroys the object that owns the animator.
    static void ExplosionAnimCompleteDefault(engine::SpriteAnimator& animator,
                                             const engine::SpriteAnimationClip& clip);
    // A puff named "Smoke" at `position` exactly: from the smoke pool when there is one (the template is
    // then not used), else a copy of the template; nullptr when neither gives an object.
    static engine::GameObject* MakeSmokeObject(const std::string& templateName, engine::Vec3 position,
                                               engine::Vec3 scale);
    // Tweens the sprite's alpha to `alpha` over `duration` seconds and returns the tween.
    static engine::Tween FadeSpriteTo(engine::ToolkitSprite* sprite, float alpha, float duration,
                                      engine::Ease ease = engine::Ease::Linear);

    // Drops the smoke pool hook. For the test harness.
    static void ResetState();
};
