/*
 * Runs a repeating shine by starting a set of delayed tweens and one delayed call that begins the
 * next round. StartAnimation first goes through ResetAnimation, so each round begins with the same
 * stripe positions and sparkle scale, and a second call replaces the pending restart instead of
 * adding another chain. StopAnimation and OnDestroy end the chain through the same reset.
 * Subclasses supply the travel, the sparkle size and the sound choice.
 */
#include "store/StoreCanvasShine.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "presentation/SoundManager.h"

namespace {

constexpr float StripeSeconds = 1.0f;
constexpr float SecondStripeDelay = 0.35f;
constexpr float SparkleTurnSeconds = 1.0f;
constexpr float SparklePulseSeconds = 0.5f;
constexpr float SecondSparkleDelay = 0.5f;
constexpr float RestartSeconds = 1.75f;

} // namespace

void StoreCanvasShine::OnDestroy()
{
    ResetAnimation();
}

void StoreCanvasShine::StopAnimation()
{
    playCount = 0;
    ResetAnimation();
}

void StoreCanvasShine::ResetAnimation()
{
    delayTween.Kill();
    delayTween = engine::Tween();
    for (const engine::Handle<engine::Transform>* part : {&Shine1, &Shine2, &Sparkle1, &Sparkle2}) {
        if (engine::Transform* t = part->Get()) {
            engine::Tweens::Kill(t->gameObject());
        }
    }
    SetStripeX(Shine1.Get(), StripeStartX());
    SetStripeX(Shine2.Get(), StripeStartX());
    for (engine::Transform* sparkle : {Sparkle1.Get(), Sparkle2.Get()}) {
        if (sparkle) {
            sparkle->SetLocalScale({0.0f, 0.0f, 0.0f});
        }
    }
}

void StoreCanvasShine::StartAnimation()
{
    ResetAnimation();
    // Asked before playCount grows, so the first cycle after a stop is judged with a count of 0.
    if (PlaysShimmer()) {
        SoundManager::PlaySound("buy-shimmer");
    }
    ++playCount;
    MoveStripe(Shine1.Get(), 0.0f);
    MoveStripe(Shine2.Get(), SecondStripeDelay);
    Sparkle(Sparkle1.Get(), 0.0f);
    Sparkle(Sparkle2.Get(), SecondSparkleDelay);
    delayTween = engine::Tweens::DelayedCall(RestartSeconds, [this] { StartAnimation(); });
}

void StoreCanvasShine::SetStripeX(engine::Transform* stripe, float x) const
{
    if (!stripe) {
        return;
    }
    if (auto* rect = stripe->gameObject()->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPositionX(x);
    } else {
        engine::Vec3 local = stripe->localPosition();
        local.x = x;
        stripe->SetLocalPosition(local);
    }
}

void StoreCanvasShine::MoveStripe(engine::Transform* stripe, float delay) const
{
    if (!stripe) {
        return;
    }
    engine::Tween move;
    if (auto* rect = stripe->gameObject()->GetComponent<engine::RectTransform>()) {
        move = engine::Tweens::To<engine::RectTransform, float>(
            rect, [rect] { return rect->anchoredPosition().x; },
            [rect](const float& x) { rect->SetAnchoredPositionX(x); }, StripeEndX(), StripeSeconds);
    } else {
        move = engine::Tweens::MoveLocalX(stripe, StripeEndX(), StripeSeconds);
    }
    move.SetEase(engine::Ease::InOutCubic).SetDelay(delay);
}

void StoreCanvasShine::Sparkle(engine::Transform* sparkle, float delay) const
{
    if (!sparkle) {
        return;
    }
    engine::Tweens::RotateLocal(sparkle, 360.0f, SparkleTurnSeconds, engine::RotateMode::Beyond360)
        .SetRelative()
        .SetEase(engine::Ease::InOutCubic)
        .SetDelay(delay);
    // Two yoyo loops grow the sparkle from the reset scale of 0 and shrink it back: 2 x 0.5 s = 1
    // s, as long as the turn.
    engine::Tweens::Scale(sparkle, SparkleScale(), SparklePulseSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetLoops(2, engine::LoopType::Yoyo)
        .SetDelay(delay);
}
