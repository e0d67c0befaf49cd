#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class ClippedSprite;
class ToolkitSprite;
} // namespace engine

// The pedal's tap meter on the run screen: counts taps over a sliding window of a few seconds and shows
// their rate as a bar that fills from the left. One per run scene, reached through `instance`; the
// starter bike reports each pedal tap and the run screen reads the rate to speed up its pedalling figure.
class TapMeterLogic : public engine::Cloneable<TapMeterLogic> {
public:
    // Becomes the meter of the run and takes its maximum rate from the economy.
    void Awake() override;
    // Takes the window and fill time from the economy and empties the bar.
    void Start() override;
    // Ages the taps and moves the bar, unless the run is paused.
    void Update() override;

    // The meter of the current run scene (none before one was created).
    static engine::Handle<TapMeterLogic> instance;
    // Answers whether the run is paused; installed by the run object while it exists.
    static std::function<bool()> runPausedQuery;

    // Counts one tap for the length of the window.
    void Tap();
    // Taps per second over the window.
    float GetTPS() const;
    // The rate as a share of the maximum, 0..1.
    float GetTPSPercentage() const;
    // Lowers the maximum rate by the wheel's level (levels repeat every four).
    void SetMaxTPS(int upgradeFactor);
    // Slides the bar 400 units down over 1 s; nothing when already hidden.
    void HideTapMeter();
    // Slides the bar 400 units up over 1 s; nothing when already shown.
    void ShowTapMeter();
    // Forgets the fill tween.
    void ResetBarTween();

    // Distance the bar slides when hidden or shown, and how long it takes.
    static constexpr float SlideDistance = 400.0f;
    static constexpr float SlideSeconds = 1.0f;

    engine::Handle<engine::ToolkitSprite> barFrame;
    engine::Handle<engine::ClippedSprite> barFill;
    engine::Handle<engine::ToolkitSprite> barBack;
    float maxTapsPerSecond = 10.0f;
    // Seconds one tap counts.
    float tapTimeWindow = 3.0f;
    // Remaining lifetime of each counted tap, in seconds.
    std::vector<float> tapEvents;
    bool isShowing = true;
    engine::Tween barValueTween;
    float barValueTweenTime = 0.5f;
    int lastTapCount = 0;
    // The tweened fill, 0..1.
    float fillPercent = 0.0f;
    // The fill shown, 0..1.
    float fillPercentFixed = 0.0f;

private:
    void Slide(float distance, bool easeIn);
};
