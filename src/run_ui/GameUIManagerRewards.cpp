// The run screen's rewarded videos: one path for the wheel's respin, the rescue offer and the end
// screen's bonus stars, and the end screen's video button kept in step with the video's readiness.

#include <memory>
#include <string>

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "gameplay/GameManager.h"
#include "gameplay/RunLedger.h"
#include "gameplay/character/Wobzel.h"
#include "online/QuarvelAdsManager.h"
#include "run_ui/DeathWheel.h"
#include "run_ui/EndScreenManager.h"
#include "run_ui/GameUIManager.h"
#include "run_ui/VideoBonus.h"

namespace {

void SetListenerVolume(float volume)
{
    engine::Engine::Current().Service<engine::AudioService>().SetListenerVolume(volume);
}

int CurrentRunDistance()
{
    return RunLedger::CurrentDistance();
}

} // namespace

// HandleRewardResult undoes the fade, the mute and the waiting flag, and it can run inside the
// request itself, so all three are set before the video is asked for. Setting them afterwards
// would leave the run dark and silent after an immediate answer.
void GameUIManager::ShowRewardedAd()
{
    AnalyticsEvents::LogEventFacebook("Rewarded Ad Shown");
    EconomyLoader::TrackEvent("rewardAdWatchedAtEnd");
    AnalyticsAdjust::LogEvent("ad_game");
    if (SaveManager* save = SaveManager::instance) {
        save->SetAdFade(true);
    }
    SetListenerVolume(0.0f);
    isWaitingForReward = true;
    // Each showing takes a new number, so a backup routine left from an earlier video can't unmute
    // a later one. With a 15 s wait, video 1 starts at 0 s and is answered at 5 s, and video 2
    // starts at 10 s; at 15 s the first routine finds 1 against 2 and leaves the sound off.
    const int ticket = ++rewardTicket;
    StartRoutine(RewardSoundBackup(ticket));
    // The wrapper may answer before this returns (no video) or in a later frame; an answer that
    // arrives after this HUD has gone is dropped.
    engine::Handle<GameUIManager> self(this);
    QuarvelAdsManager::ShowRewardedAd([self](bool success) {
        if (GameUIManager* hud = self.Get()) {
            hud->HandleRewardResult(success);
        }
    });
}

engine::Routine GameUIManager::RewardSoundBackup(int ticket)
{
    co_await engine::WaitReal{RewardSoundBackupSeconds};
    // The ad fade has given up by itself; the sound follows it so the run is never left silent. The
    // answer, when it comes, still hands out the reward.
    if (isWaitingForReward && ticket == rewardTicket) {
        engine::Log::Warning("Rewarded video: no answer after 15 s; the sound is back on");
        SetListenerVolume(1.0f);
    }
}

// The cleanup runs for success and failure alike; after it, isEndOfGame and rewardAdState choose
// the reward. Once the game has ended a success goes to the bonus stars whatever the state says,
// so a leftover REWARD_RESCUE doesn't resume the run.
void GameUIManager::HandleRewardResult(bool success)
{
    engine::Log::Info("Did Result");
    isWaitingForReward = false;
    if (SaveManager* save = SaveManager::instance) {
        save->SetAdFade(false);
    }
    SetListenerVolume(1.0f);
    engine::Engine::Current().ReleaseUnusedAssets();
    AnalyticsEvents::LogEventFacebook("Closed Rewarded Ad");
    EconomyLoader::TrackEvent("rewardAdClosed");

    // The wheel can be gone by now, since its object is destroyed once it has slid away; both uses
    // below check for null.
    DeathWheel* wheel = deathwheel ? deathwheel->GetComponent<DeathWheel>() : nullptr;
    if (success && !isEndOfGame && rewardAdState == RewardAdState::REWARD_WHEEL) {
        if (wheel != nullptr) {
            wheel->RejectLastSpin();
        }
        return;
    }
    if (success && !isEndOfGame && rewardAdState == RewardAdState::REWARD_RESCUE) {
        Wobzel* wobzel = Wobzel::instance.Get();
        if (wobzel != nullptr) {
            wobzel->RescueResume(true);
        }
        LogShark("Shark Ad", CurrentRunDistance());
        EconomyLoader::TrackEvent("rescueSharkYes");
        AnalyticsAdjust::LogEvent(
            "game_retry", AnalyticsAdjust::Parameters{
                              {"game_count", std::to_string(wobzel != nullptr ? wobzel->numSharks : 0)}});
        return;
    }
    if (success) {
        VideoBonus::GiveVideoBonus("rewardedAd");
        if (EndScreenManager* screen = endScreenManager.Get()) {
            screen->DelayedStarUpdate();
        }
        return;
    }
    // Without a reward the offer is handed back: the rescue tween plays again, or the wheel's
    // respin timeout is no longer held. In other states a failure needs nothing beyond the cleanup
    // above.
    if (rewardAdState == RewardAdState::REWARD_RESCUE) {
        rescuetween.Play();
    } else if (rewardAdState == RewardAdState::REWARD_WHEEL && wheel != nullptr) {
        wheel->holdRespinTimeout = false;
    }
}

// The result is kept in adIsCached, which stops or restarts the polling in CheckAdCacheTimer. A
// ready video also marks the game as online, while a missing one leaves the online state as it
// was.
void GameUIManager::CheckCachedRewardedVideo(bool shouldLog)
{
    EndScreenManager* screen = endScreenManager.Get();
    if (QuarvelAdsManager::CheckRewardedAd()) {
        if (screen != nullptr) {
            screen->ShowRewardedVideoButton();
        }
        adIsCached = true;
        if (shouldLog) {
            AnalyticsEvents::LogEventFacebook("End Screen Rewarded Ad Ready");
            EconomyLoader::TrackEvent("rewardAdReadyAtEnd");
        }
        OnlineCheck::DirectStateSet(true);
        return;
    }
    if (screen != nullptr) {
        screen->HideRewardedVideoButton();
    }
    adIsCached = false;
    if (shouldLog) {
        AnalyticsEvents::LogEventFacebook("End Screen Rewarded Ad Not Ready");
        EconomyLoader::TrackEvent("rewardAdNotReadyAtEnd");
    }
}

// Counts down by frame time and asks again at zero, until a video is ready. It passes false so
// that repeated polls don't fill the analytics with ready and not-ready events.
void GameUIManager::CheckAdCacheTimer()
{
    if (adIsCached) {
        return;
    }
    adCacheCheckTimer -= engine::Time::deltaTime();
    if (adCacheCheckTimer <= 0.0f) {
        CheckCachedRewardedVideo(false);
        adCacheCheckTimer = AdCacheCheckSeconds;
    }
}
