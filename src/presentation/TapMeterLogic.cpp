/*
 * Turns taps into a rate and a bar fill. Tap adds a lifetime to tapEvents, Update ages the
 * lifetimes and drops the expired ones, and the number left divided by the window gives the rate.
 * When that number changes, a tween moves fillPercent towards the new share of the maximum, and
 * Update passes the fill on to the clip rectangle through fillPercentFixed. Awake sets the default
 * maximum, so a SetMaxTPS call has to come after it to last.
 */
#include "presentation/TapMeterLogic.h"

#include <algorithm>
#include <cstdlib>

#include "core/EconomyLoader.h"
#include "engine/base/Math.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/ClippedSprite.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

engine::Handle<TapMeterLogic> TapMeterLogic::instance;
std::function<bool()> TapMeterLogic::runPausedQuery;

namespace {

// Wheel levels repeat their tap maximum every this many levels.
constexpr int WheelLevelsPerMaximum = 4;

} // namespace

void TapMeterLogic::Awake()
{
    instance = this;
    maxTapsPerSecond = EconomyLoader::TapsPerSecondMeterMax;
}

void TapMeterLogic::Start()
{
    tapTimeWindow = EconomyLoader::TapsPerSecondMeterSpan;
    barValueTweenTime = EconomyLoader::TapsPerSecondMeterTween;
    tapEvents.clear();
    if (engine::ClippedSprite* fill = barFill.Get()) {
        fill->SetClipRect(engine::Rect{0, 0, 0, 1});
    }
}

void TapMeterLogic::Update()
{
    // Returning before the ageing step freezes the lifetimes, so taps made before a pause still
    // count after it.
    if (runPausedQuery && runPausedQuery()) {
        return;
    }
    const float dt = engine::Time::deltaTime();
    for (float& life : tapEvents) {
        life -= dt;
    }
    std::erase_if(tapEvents, [](float life) { return life <= 0.0f; });

    const int count = static_cast<int>(tapEvents.size());
    // Only a changed count starts a new tween; one tap arriving as another expires leaves the
    // count, and so the target, as it was.
    if (count != lastTapCount) {
        barValueTween.Kill(false);
        const float target = GetTPSPercentage();
        barValueTween = engine::Tweens::To<TapMeterLogic, float>(
                            this, [this] { return fillPercent; }, [this](const float& v) { fillPercent = v; },
                            target, barValueTweenTime)
                            .OnComplete([this] { ResetBarTween(); });
    }
    // The bar keeps the last fill above 0 it reached, so an emptied meter still shows a sliver.
    if (fillPercent > fillPercentFixed || fillPercent > 0.0f) {
        fillPercentFixed = fillPercent;
    }
    if (engine::ClippedSprite* fill = barFill.Get()) {
        fill->SetClipRect(engine::Rect{0, 0, fillPercentFixed, 1});
    }
    lastTapCount = count;
}

void TapMeterLogic::Tap()
{
    tapEvents.push_back(tapTimeWindow);
}

float TapMeterLogic::GetTPS() const
{
    if (tapTimeWindow <= 0.0f) {
        return 0.0f; // taps of an empty window never count
    }
    return static_cast<float>(tapEvents.size()) / tapTimeWindow;
}

float TapMeterLogic::GetTPSPercentage() const
{
    const float tps = GetTPS();
    if (maxTapsPerSecond <= 0.0f) {
        return tps > 0.0f ? 1.0f : 0.0f; // any tap fills a bar without a maximum
    }
    // With a window of 3 s and a maximum of 10, 15 taps give 5 per second and a share of 0.5.
    return engine::Clamp01(tps / maxTapsPerSecond);
}

void TapMeterLogic::SetMaxTPS(int upgradeFactor)
{
    // The remainder keeps the sign of a negative level; its magnitude is what repeats.
    const int level = std::abs(upgradeFactor % WheelLevelsPerMaximum);
    // Level 6 leaves 2 and so subtracts two tire factors; level 4 is back at the full maximum.
    maxTapsPerSecond = EconomyLoader::TapsPerSecondMeterMax -
                       EconomyLoader::TapsPerSecondMeterTireFactor * static_cast<float>(level);
}

void TapMeterLogic::HideTapMeter()
{
    // The slide is a relative move, so without this check a second hide would push the bar another
    // 400 units down.
    if (!isShowing) {
        return;
    }
    Slide(-SlideDistance, false);
    isShowing = false;
}

void TapMeterLogic::ShowTapMeter()
{
    if (isShowing) {
        return;
    }
    Slide(SlideDistance, true);
    isShowing = true;
}

void TapMeterLogic::Slide(float distance, bool easeIn)
{
    const engine::Ease ease = easeIn ? engine::Ease::InCubic : engine::Ease::OutCubic;
    for (engine::ToolkitSprite* sprite :
         {barFrame.Get(), static_cast<engine::ToolkitSprite*>(barFill.Get()), barBack.Get()}) {
        if (sprite != nullptr) {
            // Blendable moves add up instead of overriding each other, so a show started during a
            // hide still ends at the original height.
            engine::Tweens::BlendableMoveBy(sprite->transform(), engine::Vec3(0, distance, 0), SlideSeconds)
                .SetEase(ease);
        }
    }
}

void TapMeterLogic::ResetBarTween()
{
    barValueTween.Reset();
}
