/*
 * Turns the ad service's events into one yes or no answer for the requester. ShowRewardedAd stores
 * the callback, the opened, rewarded and closed handlers move the two flags, CheckReward pays when
 * the video is closed and its reward reported, and Answer empties the stored callback before
 * calling it. Loading is manual, so the handlers request the next video themselves, after
 * initialization and after a close. Setup has to run before Update delivers anything.
 */
#include "online/QuarvelAdsManager.h"

#include <memory>
#include <vector>

#include "engine/base/Guarded.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/scene/Engine.h"
#include "online/QuarvelAdsUpdater.h"
#include "platform/AdMediation.h"
#include "platform/Settings.h"

std::string QuarvelAdsManager::AppKey;
QuarvelAdsManager::AdRewardCallback QuarvelAdsManager::callbackReward;
bool QuarvelAdsManager::IsRewardedVideoOpen = false;
bool QuarvelAdsManager::ShouldReceiveReward = false;

namespace {

// The handlers' subscriptions to the service's events, with a way to take each one back while that service
// still exists.
struct Subscriptions {
    bool active = false;
    std::weak_ptr<const void> service;
    std::vector<std::function<void()>> removals;

    void Clear()
    {
        // The removals hold references to events inside the service, so they may run only while it
        // exists; once its token has expired they are just dropped.
        if (!service.expired()) {
            for (auto& remove : removals) {
                remove();
            }
        }
        removals.clear();
        service.reset();
        active = false;
    }
};

Subscriptions& Subscribed()
{
    static Subscriptions subscriptions;
    return subscriptions;
}

template <class... Args, class Handler> void Subscribe(engine::Event<Args...>& event, Handler handler)
{
    engine::EventToken token = event.Add(handler);
    Subscribed().removals.push_back([&event, token] { event.Remove(token); });
}

} // namespace

void QuarvelAdsManager::Setup()
{
    platform::AdMediation& service = platform::AdMediation::Get();
    Subscriptions& subscriptions = Subscribed();
    // Taking back the earlier subscriptions first keeps a repeated Setup from running the handlers
    // twice per event.
    subscriptions.Clear();
    subscriptions.active = true;
    subscriptions.service = service.LifeToken();
    // The handlers are in place before Init, so an initialization event raised during that call
    // would still start the first load.
    Subscribe(service.onRewardedVideoAvailable, RewardedVideoOnAdAvailable);
    Subscribe(service.onRewardedVideoUnavailable, RewardedVideoOnAdUnavailable);
    Subscribe(service.onRewardedVideoLoadFailed, RewardedVideoOnAdLoadFailed);
    Subscribe(service.onRewardedVideoShowFailed, RewardedVideoOnAdShowFailedEvent);
    Subscribe(service.onRewardedVideoOpened, RewardedVideoOnAdOpenedEvent);
    Subscribe(service.onRewardedVideoClicked, RewardedVideoOnAdClickedEvent);
    Subscribe(service.onRewardedVideoClosed, RewardedVideoOnAdClosedEvent);
    Subscribe(service.onRewardedVideoRewarded, RewardedVideoOnAdRewardedEvent);
    Subscribe(service.onInitializationCompleted, SdkInitializationCompletedEvent);
    service.SetManualLoadRewardedVideo(true);
    AppKey = platform::Settings::Get().Get(AppKeySetting);
    service.Init(AppKey);
    engine::Engine::Current().Service<QuarvelAdsUpdater>();
}

bool QuarvelAdsManager::CheckRewardedAd()
{
    return platform::AdMediation::Get().IsRewardedVideoAvailable();
}

void QuarvelAdsManager::ShowRewardedAd(AdRewardCallback callback)
{
    if (CheckRewardedAd()) {
        // Stored before the show call, so an event raised inside that call already finds the
        // callback.
        callbackReward = std::move(callback);
        platform::AdMediation::Get().ShowRewardedVideo();
        return;
    }
    if (callback) {
        engine::RunGuarded("A rewarded-video callback", [&callback] { callback(false); });
    }
}

void QuarvelAdsManager::CheckReward()
{
    engine::Log::Info("Rewarded Ad Check Reward:");
    // Tested from both handlers, so either event may come first. Reward then close: the first
    // check finds the video open and refuses, the second pays. Close then reward: the first check
    // finds no reward, and the close handler answers false.
    if (IsRewardedVideoOpen || !ShouldReceiveReward) {
        engine::Log::Info("Did not reward!");
        return;
    }
    // A reward that arrives after its video closed finds no waiting callback: it pays nothing, yet the
    // video did earn it, so the line still reads "Rewarded!".
    if (callbackReward) {
        Answer(true);
    }
    engine::Log::Info("Rewarded!");
}

void QuarvelAdsManager::Update()
{
    // Inactive before Setup and after ResetState, so the service is not pumped without these
    // handlers.
    if (Subscribed().active) {
        platform::AdMediation::Get().Update();
    }
}

void QuarvelAdsManager::OnApplicationPause(bool paused)
{
    platform::AdMediation::Get().OnApplicationPause(paused);
}

void QuarvelAdsManager::RewardedVideoOnAdAvailable()
{
    engine::Log::Info("Rewarded Ad Available");
}

void QuarvelAdsManager::RewardedVideoOnAdUnavailable()
{
    engine::Log::Info("Rewarded Ad Not Available");
}

void QuarvelAdsManager::RewardedVideoOnAdLoadFailed(const platform::AdError& error)
{
    engine::Log::Info("Rewarded Ad Load Failed: " + engine::LogQuote(error.description));
}

void QuarvelAdsManager::RewardedVideoOnAdShowFailedEvent(const platform::AdError& error)
{
    engine::Log::Info("Rewarded Ad Show Failed: " + engine::LogQuote(error.description));
    if (callbackReward) {
        Answer(false);
    }
}

void QuarvelAdsManager::RewardedVideoOnAdOpenedEvent()
{
    IsRewardedVideoOpen = true;
    // Cleared at opening, so a reward left from an earlier video cannot pay for this one.
    ShouldReceiveReward = false;
    engine::Log::Info("Rewarded Ad Opened");
}

void QuarvelAdsManager::RewardedVideoOnAdClickedEvent()
{
    engine::Log::Info("Rewarded Ad Clicked");
}

void QuarvelAdsManager::RewardedVideoOnAdClosedEvent()
{
    // The flag has to drop before CheckReward, which refuses while a video is open. A callback
    // still stored after that check has not been paid and is told false.
    IsRewardedVideoOpen = false;
    CheckReward();
    if (callbackReward) {
        Answer(false);
    }
    platform::AdMediation::Get().LoadRewardedVideo();
    engine::Log::Info("Rewarded Ad Closed");
}

void QuarvelAdsManager::RewardedVideoOnAdRewardedEvent()
{
    ShouldReceiveReward = true;
    CheckReward();
    engine::Log::Info("Rewarded Ad Rewarded");
}

void QuarvelAdsManager::SdkInitializationCompletedEvent()
{
    platform::AdMediation::Get().LoadRewardedVideo();
    engine::Log::Info("Quarvel Ads Manager Initialized!");
}

void QuarvelAdsManager::ResetState()
{
    Subscribed().Clear();
    AppKey.clear();
    callbackReward = nullptr;
    IsRewardedVideoOpen = false;
    ShouldReceiveReward = false;
}

void QuarvelAdsManager::Answer(bool success)
{
    // Dropped before the call, so the callback runs once even when it asks for the next video at once.
    AdRewardCallback callback = std::move(callbackReward);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
    // tests on callbackReward.
    callbackReward = nullptr;
    engine::RunGuarded("A rewarded-video callback", [&callback, success] { callback(success); });
}
