/*
 * Plays the logo splash as one tween sequence, then waits for saved data before it opens the next
 * scene. Start runs the sequence, whose last callback, Continue, starts the save manager and sets
 * isDone. From then on Update polls SaveManager::ReadyToContinue, and once both are true it starts
 * the fade. The routine behind the fade destroys the logo, unloads the left piece's textures and
 * asks LoadingController for handOverScene.
 */
#include "core/SplashAnimation.h"

#include "core/LoadingController.h"
#include "core/SaveManager.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/SpriteAnimator.h"
#include "engine/toolkit/SpriteCollection.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

engine::Handle<SplashAnimation> SplashAnimation::instance;

namespace {

// Where the pieces start and end, in the logo's local units.
constexpr float LeftStartX = 600.0f;
constexpr float RightStartX = -600.0f;
constexpr float RightEndX = 75.0f;

// The sequence's timeline, in seconds.
constexpr float CenterGrowTime = 1.0f;
constexpr float LogoMoveTime = 0.5f;
// The logo slides from 1.0 to 1.5 s, the upper right piece from 1.5 to 2.0 s and the lower one
// from 1.75 to 2.25 s, so the two right pieces overlap for 0.25 s.
constexpr float RightTopStart = 1.5f;
constexpr float RightBottomStart = 1.75f;
constexpr float RightMoveTime = 0.5f;
constexpr float FinalPause = 2.0f;

// The fade-out once saved data is ready.
constexpr float FadeOutTime = 0.5f;
constexpr float FadeOutDelay = 0.5f;

// The title opens with the overlay kept invisible.
constexpr float TitleFadeTime = 0.25f;
constexpr float TitleOverlayAlpha = 0.0f;

void SetLocalX(engine::Transform* transform, float x)
{
    // The whole position is read first so that y and z stay as they were.
    engine::Vec3 position = transform->localPosition();
    position.x = x;
    transform->SetLocalPosition(position);
}

} // namespace

void SplashAnimation::Awake()
{
    instance = this;
}

void SplashAnimation::OnDestroy()
{
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void SplashAnimation::Start()
{
    if (!playAnimation) {
        SetLocalX(transform(), logoCenterOffset);
        return;
    }
    RunSequence();
}

void SplashAnimation::RunSequence()
{
    engine::Transform* left = QuarvelLeft.Get();
    engine::Transform* center = QuarvelCenter.Get();
    engine::Transform* rightTop = QuarvelRightTop.Get();
    engine::Transform* rightBottom = QuarvelRightBottom.Get();
    if (left != nullptr) {
        if (auto* sprite = left->gameObject()->GetComponent<engine::ToolkitSprite>()) {
            // Hidden until PlayQuarvelAnimation enables it at 1.0 s, when the centre piece has
            // reached its full height.
            sprite->SetEnabled(false);
        }
        SetLocalX(left, LeftStartX);
    }
    if (center != nullptr) {
        center->SetLocalScale({1.0f, 0.0f, 1.0f});
    }
    if (rightTop != nullptr) {
        SetLocalX(rightTop, RightStartX);
    }
    if (rightBottom != nullptr) {
        SetLocalX(rightBottom, RightStartX);
    }

    engine::Sequence sequence = engine::Sequence::Create();
    // The callbacks below capture this, so the sequence is tied to the logo object and must not
    // outlive it.
    sequence.SetLink(*gameObject());
    if (center != nullptr) {
        sequence.Insert(0.0f,
                        engine::Tweens::ScaleY(center, 1.0f, CenterGrowTime).SetEase(engine::Ease::OutCubic));
    }
    sequence.InsertCallback(CenterGrowTime, [this] { PlayQuarvelAnimation(); });
    sequence.Insert(CenterGrowTime, engine::Tweens::MoveLocalX(transform(), logoCenterOffset, LogoMoveTime)
                                        .SetEase(engine::Ease::OutCubic));
    if (rightTop != nullptr) {
        sequence.Insert(
            RightTopStart,
            engine::Tweens::MoveLocalX(rightTop, RightEndX, RightMoveTime).SetEase(engine::Ease::OutCubic));
    }
    if (rightBottom != nullptr) {
        sequence.Insert(RightBottomStart, engine::Tweens::MoveLocalX(rightBottom, RightEndX, RightMoveTime)
                                              .SetEase(engine::Ease::OutCubic));
    }
    // 1.75 + 0.5 + 2.0 = 4.25 s: the lower right piece is the last to stop, and the pause counts
    // from there.
    float end = RightBottomStart + RightMoveTime + FinalPause;
    sequence.InsertCallback(end, [this] { Continue(); });
}

void SplashAnimation::PlayQuarvelAnimation()
{
    engine::SpriteAnimator* animator = QuarvelLeftAnimation.Get();
    if (animator == nullptr) {
        return;
    }
    if (auto* sprite = animator->gameObject()->GetComponent<engine::ToolkitSprite>()) {
        sprite->SetEnabled(true);
    }
    int clip = animator->defaultClipId;
    // Covers a negative id and an empty clip list; the sprite is then shown without starting a
    // clip.
    if (clip >= 0 && clip < static_cast<int>(animator->clips.size())) {
        animator->PlayFromStart(animator->clips[static_cast<size_t>(clip)].name);
    }
}

void SplashAnimation::Continue()
{
    SaveManager::StartGame();
    isDone = true;
    // The scene can load in the background while the cloud steps are still running; FadeOutRoutine
    // later releases it with UnlockBGLoad.
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartBGLoad(handOverScene);
    }
}

void SplashAnimation::Update()
{
    if (isDone && SaveManager::ReadyToContinue) {
        // Clearing the flag makes this a one-time step; otherwise each later frame would start
        // another set of tweens and another routine.
        isDone = false;
        FadeOut(FadeOutTime, FadeOutDelay);
    }
}

void SplashAnimation::FadeOut(float animTime, float delay)
{
    for (engine::ToolkitSprite* sprite : gameObject()->GetComponentsInChildren<engine::ToolkitSprite>(true)) {
        engine::Tweens::Fade(sprite, 0.0f, animTime).SetDelay(delay).SetEase(engine::Ease::OutCubic);
    }
    // The wait spans delay and fade together, 0.5 + 0.5 = 1 s when called from Update, so the logo
    // is not destroyed in mid-fade.
    StartRoutine(FadeOutRoutine(animTime + delay));
}

engine::Routine SplashAnimation::FadeOutRoutine(float seconds)
{
    co_await engine::WaitGame{seconds};
    engine::Engine::Current().Destroy(gameObject());
    if (engine::SpriteAnimator* animator = QuarvelLeftAnimation.Get()) {
        auto* sprite = animator->gameObject()->GetComponent<engine::ToolkitSprite>();
        if (sprite != nullptr && sprite->collection()) {
            sprite->collection()->UnloadTextures();
        }
    }
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoad(handOverScene, TitleFadeTime, TitleOverlayAlpha, 0.0f);
        loader->UnlockBGLoad(TitleFadeTime, TitleOverlayAlpha, 0.0f);
    }
}
