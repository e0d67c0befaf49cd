/*
 * Runs one puff as a set of tweens started on activation, with the scale tween's completion ending
 * the puff through Kill. Update pauses and resumes those tweens with the world and ends the puff
 * early when it is out of sight. Kill hands the object to SmokePool, which deactivates it, so the
 * next activation runs OnEnable again on the same object.
 */
#include "gameplay/Smoke.h"

#include <string>

#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "gameplay/GameManager.h"
#include "gameplay/SmokePool.h"

namespace {

// The puff sprites are "BlackSmoke1" to "BlackSmoke3".
constexpr int SmokeSprites = 3;

} // namespace

void Smoke::Awake()
{
    sprite = gameObject()->GetComponent<engine::ToolkitSprite>();
    // Recorded because the fade changes the sprite's alpha; OnEnable puts this colour back for
    // each use.
    if (engine::ToolkitSprite* look = sprite.Get()) {
        initColor = look->color();
    }
    creationScale = transform()->localScale();
}

void Smoke::OnEnable()
{
    tweensPaused = false;
    engine::Transform* own = transform();
    own->SetLocalEulerAngles({0.0f, 0.0f, static_cast<float>(engine::Random::RangeIntInclusive(0, 359))});
    engine::ToolkitSprite* look = sprite.Get();
    if (look != nullptr) {
        look->SetSprite(look->collection(),
                        "BlackSmoke" + std::to_string(engine::Random::RangeIntInclusive(1, SmokeSprites)));
        look->SetColor(initColor);
    }
    engine::Tweens::RotateLocal(own, static_cast<float>(engine::Random::RangeIntInclusive(0, 359)), LifeTime)
        .SetEase(engine::Ease::InCubic);
    // The target comes from the recorded scale, not the current one, so reuse does not shrink it
    // further: a recorded 2 gives 0.5 every time.
    engine::Tweens::Scale(own, creationScale * EndScale, LifeTime)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([this] { Kill(); });
    if (look != nullptr) {
        // The delay of 0.75 s plus 0.25 s of fading ends together with the 1 s shrink.
        alphaTween = engine::Tweens::Fade(look, 0.0f, FadeTime)
                         .SetEase(engine::Ease::InCubic)
                         .SetDelay(FadeDelay)
                         .OnComplete([this] { alphaTween.Reset(); });
    }
}

void Smoke::Update()
{
    // The tweens are paused and played again only when the world's state changes.
    if (GameManager::IsPaused()) {
        if (!tweensPaused) {
            engine::Tweens::Pause(transform());
            alphaTween.Pause();
            tweensPaused = true;
        }
        return;
    }
    auto* look = sprite.Get();
    // Checked after the pause branch, so a puff out of sight stays until the world runs again.
    if (look == nullptr || !look->IsVisibleToAnyCamera()) {
        Kill();
        return;
    }
    if (tweensPaused) {
        engine::Tweens::Play(transform());
        alphaTween.Play();
        tweensPaused = false;
    }
}

void Smoke::Kill()
{
    SmokePool* pool = SmokePool::instance.Get();
    if (!gameObject()->activeSelf()) {
        return; // already parked in the pool
    }
    if (pool == nullptr) {
        engine::Engine::Current().Destroy(gameObject());
        return;
    }
    // Tweens are stopped before parking, so none keeps acting on an idle puff.
    engine::Tweens::Kill(transform());
    alphaTween.Kill(true);
    alphaTween.Reset();
    pool->StoreSmoke(*this);
}
