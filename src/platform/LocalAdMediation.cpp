/*
 * Acts as an ad service by means of flags and due times. A load request sets a time, and OnUpdate
 * turns it into an available video or a failed load; a show uses up the video, opens the overlay
 * and starts a countdown, which OnUpdate also runs. Closing posts the outcome and, unless loading
 * is manual, requests the next video. OnUpdate must be called regularly, for loads and countdowns
 * advance nowhere else.
 */
#include "platform/LocalAdMediation.h"

#include <algorithm>

#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "platform/AdVideoOverlay.h"

namespace platform {

std::optional<LocalAdMediation::Mode> LocalAdMediation::ParseMode(std::string_view text)
{
    if (text == "reward") {
        return Mode::Reward;
    }
    if (text == "skip") {
        return Mode::Skip;
    }
    if (text == "fail") {
        return Mode::Fail;
    }
    if (text == "none") {
        return Mode::None;
    }
    return std::nullopt;
}

LocalAdMediation::LocalAdMediation(Mode mode) : showMode(mode) {}

LocalAdMediation::~LocalAdMediation()
{
    if (AdVideoOverlay* screen = overlay.Get()) {
        // The callback holds `this`, so it is taken away before the overlay can outlive this
        // object.
        screen->onSkip = nullptr;
        screen->Close();
    }
}

double LocalAdMediation::Now()
{
    return engine::Engine::HasCurrent() ? engine::Time::realtimeSinceStartup() : 0.0;
}

void LocalAdMediation::Init(const std::string& /*appKey*/)
{
    if (initialised) {
        return;
    }
    initialised = true;
    Post(AdEventKind::InitializationCompleted);
    if (!manualLoad) {
        StartLoad();
    }
}

void LocalAdMediation::LoadRewardedVideo()
{
    StartLoad();
}

void LocalAdMediation::StartLoad()
{
    // A request during a load does not push its due time back, and a loaded video is kept until it
    // is shown.
    if (loading || available) {
        return;
    }
    loading = true;
    loadDue = Now() + LoadSeconds;
}

void LocalAdMediation::ShowRewardedVideo()
{
    if (showing) {
        Post(AdEventKind::RewardedVideoShowFailed, "a video is already showing");
        return;
    }
    if (!available) {
        Post(AdEventKind::RewardedVideoShowFailed, "no video is loaded");
        return;
    }
    // The video stays available, so the next show fails in the same way without a new load.
    if (showMode == Mode::Fail) {
        Post(AdEventKind::RewardedVideoShowFailed, "the video could not be played");
        return;
    }
    available = false;
    showing = true;
    secondsLeft = showMode == Mode::Skip ? SkipModeSeconds : VideoSeconds;
    lastTick = Now();
    Post(AdEventKind::RewardedVideoUnavailable);
    Post(AdEventKind::RewardedVideoOpened);
    if (engine::Engine::HasCurrent()) {
        overlay = AdVideoOverlay::Open([this] { Skip(); });
        if (AdVideoOverlay* screen = overlay.Get()) {
            screen->SetSecondsLeft(secondsLeft);
        }
    }
}

void LocalAdMediation::Skip()
{
    if (showing) {
        CloseVideo(false);
    }
}

void LocalAdMediation::CloseVideo(bool rewarded)
{
    showing = false;
    secondsLeft = 0.0;
    if (AdVideoOverlay* screen = overlay.Get()) {
        screen->onSkip = nullptr;
        screen->Close();
    }
    overlay.Reset();
    // The service tells of the reward before the close.
    if (rewarded) {
        Post(AdEventKind::RewardedVideoRewarded);
    }
    Post(AdEventKind::RewardedVideoClosed);
    if (!manualLoad) {
        StartLoad();
    }
}

void LocalAdMediation::OnUpdate()
{
    double now = Now();
    if (loading && now >= loadDue) {
        loading = false;
        if (showMode == Mode::None) {
            Post(AdEventKind::RewardedVideoLoadFailed, "no fill");
        } else {
            available = true;
            Post(AdEventKind::RewardedVideoAvailable);
        }
    }
    if (!showing) {
        return;
    }
    // `lastTick` moves on even while paused, so paused time is never taken off later: a video
    // paused for 10 seconds after 2 of its 5 resumes with 3 left. The max ignores a clock that
    // steps back.
    if (!isPaused) {
        secondsLeft -= std::max(0.0, now - lastTick);
    }
    lastTick = now;
    // The small tolerance absorbs rounding left over from many fractional subtractions.
    if (secondsLeft <= 1e-9) {
        CloseVideo(showMode == Mode::Reward);
    } else if (AdVideoOverlay* screen = overlay.Get()) {
        screen->SetSecondsLeft(secondsLeft);
    }
}

} // namespace platform
