#include "store/SweepstakesGameBar.h"

#include "core/EconomyLoader.h"
#include "gameplay/Wobzel.h"

engine::Handle<SweepstakesGameBar> SweepstakesGameBar::instance;

namespace {

// The bar holds this long when the run did not reach the entry distance.
constexpr float HoldSeconds = 1.0f;

} // namespace

void SweepstakesGameBar::Awake()
{
    instance = this;
}

void SweepstakesGameBar::ShowEndAnimation(float delay)
{
    StartRoutine(EndAnimation(delay));
}

engine::Routine SweepstakesGameBar::EndAnimation(float delay)
{
    co_await engine::WaitGame{delay + EconomyLoader::CameraUpDownTime * 0.5f + HoldSeconds};
    if (Wobzel* wobzel = Wobzel::instance.Get()) {
        wobzel->AnimateCameraUpHalfwayFinish(0.0f);
    }
}
