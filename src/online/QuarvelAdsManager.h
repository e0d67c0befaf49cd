#pragma once

#include <functional>
#include <string>

namespace platform {
struct AdError;
}

// The one wrapper through which the game uses rewarded videos: it starts the ad service before the first
// scene loads, keeps one video loaded, answers readiness checks and shows a video for a requester, telling
// it once through a stored callback whether the video paid its reward. A requester mutes the audio and shows
// the ad fade before it asks, and undoes both in its callback. All static; the service's events reach the
// handlers through the wrapper's per-frame update (QuarvelAdsUpdater), which also forwards app pauses.
class QuarvelAdsManager {
public:
    // Called once with true when the video paid its reward, with false when no video could be shown or it
    // ended without the reward.
    using AdRewardCallback = std::function<void(bool success)>;

    // The deployment setting holding the mediation app key.
    static constexpr const char* AppKeySetting = "ads_app_key";

    QuarvelAdsManager() = delete;

    // Start-up, run once before the first scene loads: subscribes the handlers, switches the service to
    // manual loading, starts it with AppKey and puts the per-frame update into the frame.
    static void Setup();
    // True when the service has a rewarded video ready now (asked each time, never cached).
    static bool CheckRewardedAd();
    // Shows a video and answers through `callback`: stored (replacing, and so dropping, any callback still
    // waiting) when a video is ready; otherwise called with false before this returns.
    static void ShowRewardedAd(AdRewardCallback callback);
    // The reward rule of the closed and rewarded handlers: pays the waiting callback once the video has both
    // closed and reported its reward.
    static void CheckReward();

    // The per-frame update: delivers the service's queued events to the handlers.
    static void Update();
    // Passes the app's pause state to the service.
    static void OnApplicationPause(bool paused);

    // Handlers of the service's events.
    static void RewardedVideoOnAdAvailable();
    static void RewardedVideoOnAdUnavailable();
    static void RewardedVideoOnAdLoadFailed(const platform::AdError& error);
    static void RewardedVideoOnAdShowFailedEvent(const platform::AdError& error);
    static void RewardedVideoOnAdOpenedEvent();
    static void RewardedVideoOnAdClickedEvent();
    static void RewardedVideoOnAdClosedEvent();
    static void RewardedVideoOnAdRewardedEvent();
    static void SdkInitializationCompletedEvent();

    // Drops the subscriptions, the callback and the flags (test harness).
    static void ResetState();

    // The mediation app key, from the deployment settings at Setup.
    static std::string AppKey;
    // The callback of the show in progress; empty when no show waits for its answer.
    static AdRewardCallback callbackReward;
    // A rewarded video is on screen, from its opened event to its closed event.
    static bool IsRewardedVideoOpen;
    // The service has reported the reward for the video that opened last.
    static bool ShouldReceiveReward;

private:
    // Drops the stored callback and calls it with `success`; what it throws is logged.
    static void Answer(bool success);
};
