/*
 * Runs the sweepstakes bar through one run: Start fixes whether it takes part, Update turns the
 * distance into a share and celebrates once, and ShowEndAnimation posts the entry and starts the
 * closing routine. That routine works from the share Update stored last, while the entry reads the
 * distance anew. Movement is left to tweens, some of which loop without end and run until they are
 * killed. Parts are reached through handles, and a part that is not set is skipped.
 */
#include "store/sweepstakes/SweepstakesGameBar.h"

#include <cmath>

#include "core/EconomyLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/GameManager.h"
#include "gameplay/character/Wobzel.h"
#include "online/FirebaseManager.h"
#include "presentation/SoundManager.h"
#include "store/sweepstakes/SweepstakesController.h"
#include "store/sweepstakes/SweepstakesView.h"

engine::Handle<SweepstakesGameBar> SweepstakesGameBar::instance;

namespace {

// The result holds this long: a run that reached the entry distance, and one that fell short.
constexpr float ReachedHoldSeconds = 3.0f;
constexpr float ShortHoldSeconds = 1.0f;
// Length of the in-run badge's pop and of each leg of the pulse that follows.
constexpr float PopSeconds = 0.5f;
constexpr float RockSeconds = 0.35f;
// The bar comes in tilted by this, straightens to 0 for the hold, and turns to LeaveTilt on its
// way out.
constexpr float PresentTilt = -10.0f;
constexpr float LeaveTilt = 10.0f;
constexpr float LeaveDepth = -1024.0f;

// Without a game manager the distance is 0, which Progress turns into an empty bar.
float RunDistance()
{
    const GameManager* game = GameManager::instance.Get();
    return game != nullptr ? static_cast<float>(game->distanceTraveled()) : 0.0f;
}

void SetScale(const engine::Handle<engine::RectTransform>& part, float scale)
{
    if (engine::RectTransform* r = part.Get()) {
        r->transform()->SetLocalScale({scale, scale, scale});
    }
}

void StopTweens(const engine::Handle<engine::RectTransform>& part)
{
    if (engine::RectTransform* r = part.Get()) {
        engine::Tweens::Kill(r->transform());
    }
}

// Both lambdas keep the raw pointer, so rect must stay alive while the tween runs.
engine::Tween SlideY(engine::RectTransform* rect, float to, float seconds, engine::Ease ease)
{
    return engine::Tweens::To<engine::RectTransform, float>(
               rect, [rect] { return rect->anchoredPosition().y; },
               [rect](const float& y) { rect->SetAnchoredPositionY(y); }, to, seconds)
        .SetEase(ease);
}

} // namespace

void SweepstakesGameBar::Awake()
{
    rt = gameObject()->GetComponent<engine::RectTransform>();
    instance = this;
}

void SweepstakesGameBar::Start()
{
    if (engine::Text* text = DistanceText.Get()) {
        text->SetText(SweepstakesView::FormatDistance(SweepstakesController::DISTANCE_TO_ENTER));
    }
    if (engine::Image* fill = BarFill.Get()) {
        fill->SetFillAmount(0.0f);
    }
    if (engine::RectTransform* bar = Bar.Get()) {
        bar->SetAnchoredPositionY(BarStartY);
    }
    // The graphics stay active but at scale 0; showing one means tweening its scale up to 1.
    for (const auto* part : {&YouDidItGameRT, &YouDidItEndRT, &KeepGoingRT, &AlmostThereRT}) {
        SetScale(*part, 0.0f);
    }
    // Asked once and kept: Update and CanShow() read the stored answer, so a record that changes
    // during the run does not make the bar appear or vanish.
    CanShowSweepstakes = SweepstakesController::instance().CanShowSweepstakes();
    if (engine::RectTransform* bar = Bar.Get()) {
        bar->gameObject()->SetActive(CanShowSweepstakes);
    }
}

float SweepstakesGameBar::Progress(float distance, float distanceToEnter)
{
    // Written as a negated comparison so that a NaN entry distance also gives 0. An infinite run
    // distance gives 0 as well, not a full bar. With 25000 to reach, 10000 gives 0.4, and 30000 is
    // capped at 1.
    if (!(distanceToEnter > 0.0f) || !std::isfinite(distance) || distance <= 0.0f) {
        return 0.0f;
    }
    return distance >= distanceToEnter ? 1.0f : distance / distanceToEnter;
}

float SweepstakesGameBar::HoldSeconds(float progress)
{
    return progress >= 1.0f ? ReachedHoldSeconds : ShortHoldSeconds;
}

void SweepstakesGameBar::Update()
{
    // A bar that takes no part keeps percentage at 0 and never celebrates.
    if (!CanShowSweepstakes) {
        return;
    }
    percentage = Progress(RunDistance(), SweepstakesController::DISTANCE_TO_ENTER);
    if (engine::Image* fill = BarFill.Get()) {
        fill->SetFillAmount(percentage);
    }
    // The share stays at 1 on later updates, so didSucceed is what keeps the celebration from
    // restarting each time.
    if (percentage >= 1.0f && !didSucceed) {
        didSucceed = true;
        Celebrate();
    }
}

void SweepstakesGameBar::Celebrate()
{
    engine::RectTransform* badge = YouDidItGameRT.Get();
    if (badge == nullptr) {
        return;
    }
    engine::Transform* t = badge->transform();
    engine::Tweens::Kill(t);
    // The pulse starts from the completion callback so that two scale tweens do not compete. It
    // swings between 1 and 0.9, one second there and back, until ShowEndAnimation kills it.
    engine::Tweens::Scale(t, 1.0f, PopSeconds).SetEase(engine::Ease::OutBack).OnComplete([t] {
        SoundManager::PlaySound("raffle-celebration-mini");
        engine::Tweens::Scale(t, 0.9f, PopSeconds)
            .SetEase(engine::Ease::InOutCubic)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void SweepstakesGameBar::ShowUI(float duration)
{
    if (engine::RectTransform* own = rt.Get()) {
        engine::Tweens::Kill(own->gameObject());
        SlideY(own, 0.0f, duration, engine::Ease::OutCubic);
    }
}

void SweepstakesGameBar::HideUI(float duration)
{
    if (engine::RectTransform* own = rt.Get()) {
        engine::Tweens::Kill(own->gameObject());
        SlideY(own, HiddenY, duration, engine::Ease::OutCubic);
    }
}

// CanShowSweepstakes is not tested here, so a caller has to ask CanShow() first. The entry is
// posted before the animation starts and does not depend on it finishing.
void SweepstakesGameBar::ShowEndAnimation(float delay)
{
    FirebaseManager::instance().SweepstakesEntry(RunDistance(), SweepstakesController::DISTANCE_TO_ENTER);
    if (engine::RectTransform* badge = YouDidItGameRT.Get()) {
        // The endless pulse must stop first, or it would keep writing the scale while the badge
        // shrinks. The shrinking lasts as long as the routine's first wait.
        engine::Tweens::Kill(badge->transform());
        engine::Tweens::Scale(badge->transform(), 0.0f, delay).SetEase(engine::Ease::OutCubic);
    }
    StartRoutine(EndAnimation(delay));
}

void SweepstakesGameBar::PresentResult(float progress, float cameraTime)
{
    if (engine::RectTransform* bar = Bar.Get()) {
        bar->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
        bar->SetLocalRotationZ(PresentTilt);
    }
    // With the share limit at 0.65, a run at 0.8 of the distance gets AlmostThereRT and one at 0.4
    // gets KeepGoingRT.
    const engine::Handle<engine::RectTransform>& shown =
        progress >= 1.0f
            ? YouDidItEndRT
            : (progress >= SweepstakesController::PERCENT_ALMOST_THERE ? AlmostThereRT : KeepGoingRT);
    engine::RectTransform* graphic = shown.Get();
    if (graphic == nullptr) {
        return;
    }
    engine::Transform* t = graphic->transform();
    // Has to precede both tweens below, as it acts on the transform they share.
    engine::Tweens::Kill(t);
    // A quarter of the camera time passes before the graphic grows for another quarter, so it
    // reaches full size just as the bar finishes sliding in. With a camera time of 2 s, it grows
    // from 0.5 s to 1 s.
    engine::Tween pop = engine::Tweens::Scale(t, 1.0f, cameraTime / 4.0f)
                            .SetEase(engine::Ease::OutBack)
                            .SetDelay(cameraTime / 4.0f);
    if (progress >= 1.0f) {
        pop.OnComplete([] { SoundManager::PlaySound("raffle-celebration"); });
    }
    engine::Tweens::RotateLocal(t, 5.0f, RockSeconds)
        .SetEase(engine::Ease::InOutCubic)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

// Takes delay, one camera time and the hold in all. With a delay of 1 s, a camera time of 2 s and
// the distance reached, that is 1 s of waiting, 1 s in, 3 s held and 1 s out.
engine::Routine SweepstakesGameBar::EndAnimation(float delay)
{
    // Copied before the first wait, so the hold time and the graphic rest on the same value even
    // if Update changes percentage meanwhile.
    const float progress = percentage;
    const float cameraTime = EconomyLoader::CameraUpDownTime;
    const float hold = HoldSeconds(progress);
    co_await engine::WaitGame{delay};
    PresentResult(progress, cameraTime);
    engine::RectTransform* bar = Bar.Get();
    engine::RectTransform* canvas = CanvasRT.Get();
    const float canvasHeight = canvas != nullptr ? canvas->rect().height : 0.0f;
    if (bar != nullptr) {
        // On a canvas 720 high the target is -225 - 360 = -585.
        SlideY(bar, BarCenterOffset - canvasHeight / 2.0f, cameraTime / 2.0f, engine::Ease::InOutCubic);
        engine::Tweens::RotateLocal(bar->transform(), 0.0f, cameraTime / 2.0f)
            .SetEase(engine::Ease::InOutCubic);
    }
    if (engine::RectTransform* own = rt.Get()) {
        // Brings the container back to 0 in case HideUI has moved it out; the bar's own slide
        // would not undo that.
        SlideY(own, 0.0f, cameraTime / 2.0f, engine::Ease::InOutCubic);
    }
    co_await engine::WaitGame{cameraTime * 0.5f + hold};
    if (Wobzel* wobzel = Wobzel::instance.Get()) {
        wobzel->AnimateCameraUpHalfwayFinish(0.0f);
    }
    // Fetched again because either object may have been destroyed during the wait, which would
    // leave the old raw pointers dangling.
    bar = Bar.Get();
    canvas = CanvasRT.Get();
    if (bar != nullptr) {
        const float height = canvas != nullptr ? canvas->rect().height : 0.0f;
        // On a canvas 720 high the bar leaves to -1024 - 720 = -1744.
        SlideY(bar, LeaveDepth - height, cameraTime / 2.0f, engine::Ease::InOutCubic);
        engine::Tweens::RotateLocal(bar->transform(), LeaveTilt, cameraTime / 2.0f)
            .SetEase(engine::Ease::InOutCubic);
    }
    co_await engine::WaitGame{cameraTime * 0.5f};
    // The rocking loops without end and must be stopped here. Which graphic was shown is known
    // only inside PresentResult, so all three are stopped.
    for (const auto* part : {&YouDidItEndRT, &AlmostThereRT, &KeepGoingRT}) {
        StopTweens(*part);
    }
}
