/*
 * Measures the run against the drawing's entry distance and, when the run ends, reports that
 * distance and times the camera's last rise. Start takes one eligibility answer for the scene, and
 * Update refreshes the percentage only while that answer is yes. EndAnimation later picks its hold
 * from the same percentage.
 */
#include "store/SweepstakesGameBar.h"

#include <cmath>

#include "core/EconomyLoader.h"
#include "gameplay/GameManager.h"
#include "gameplay/Wobzel.h"
#include "online/FirebaseManager.h"
#include "store/SweepstakesController.h"

engine::Handle<SweepstakesGameBar> SweepstakesGameBar::instance;

namespace {

// The result holds this long: a run that reached the entry distance, and one that fell short.
constexpr float ReachedHoldSeconds = 3.0f;
constexpr float ShortHoldSeconds = 1.0f;

float RunDistance()
{
    const GameManager* game = GameManager::instance.Get();
    return game != nullptr ? static_cast<float>(game->distanceTraveled) : 0.0f;
}

} // namespace

void SweepstakesGameBar::Awake()
{
    instance = this;
}

void SweepstakesGameBar::Start()
{
    CanShowSweepstakes = SweepstakesController::instance().CanShowSweepstakes();
}

float SweepstakesGameBar::Progress(float distance, float distanceToEnter)
{
    // Written as a negated test so that a NaN entry distance is turned away too, which keeps the
    // division below from meeting zero.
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
    if (!CanShowSweepstakes) {
        return;
    }
    percentage = Progress(RunDistance(), SweepstakesController::DISTANCE_TO_ENTER);
    // Nothing in this class clears the flag again, so it stays true for the rest of the scene.
    if (percentage >= 1.0f && !didSucceed) {
        didSucceed = true;
    }
}

void SweepstakesGameBar::ShowEndAnimation(float delay)
{
    FirebaseManager::instance().SweepstakesEntry(RunDistance(), SweepstakesController::DISTANCE_TO_ENTER);
    StartRoutine(EndAnimation(delay));
}

engine::Routine SweepstakesGameBar::EndAnimation(float delay)
{
    const float hold = HoldSeconds(percentage);
    // The hold was fixed before this wait, so progress made meanwhile no longer changes it.
    co_await engine::WaitGame{delay + EconomyLoader::CameraUpDownTime * 0.5f + hold};
    // Looked up only after the wait, because the character may be gone by then.
    if (Wobzel* wobzel = Wobzel::instance.Get()) {
        wobzel->AnimateCameraUpHalfwayFinish(0.0f);
    }
}
