/*
 * Runs the theatre's rewarded video from readiness check to payout, animates the star total and
 * handles the Facebook and Instagram shares. A readiness check sets adIsCached and the button, and
 * DisplayAd clears the stage before ShowRewardedAd hands a callback to the ads manager. The answer
 * comes back through HandleRewardResult, either from that callback or from CheckDroppedReward when
 * the callback was lost, and a success pays the bonus and starts the star slide.
 * isViewingAdvertisement and pendingReward tie these steps together, so they must be set before
 * the ad is requested and cleared once an answer is handled.
 */
#include "core/AnalyticsEvents.h"
#include "meta/theatre/TheatreUIManager.h"

#include <algorithm>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TapCollider.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "engine/tween/Tweens.h"
#include "online/InstagramShare.h"
#include "online/QuarvelAdsManager.h"
#include "online/QuarvelFacebook.h"
#include "platform/Settings.h"
#include "platform/video/VideoView.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "presentation/StarCount.h"
#include "run_ui/VideoBonus.h"

namespace {

// The photo button's alpha while the photo app is not available.
constexpr float UnavailableAlpha = 0.5f;
// The star total's reward slide: wait, move, hold.
constexpr float StarSlideDelay = 0.5f;
constexpr float StarSlideSeconds = 0.25f;
constexpr float StarHoldSeconds = 1.0f;
// Share pictures are numbered 1 to this.
constexpr int SharePictureCount = 3;
// The caption of a photo share.
constexpr const char* PhotoCaption = "Tumblezot";

} // namespace

// Readiness --------------------------------------------------------------------------------------

void TheatreUIManager::CheckCachedRewardedVideo(bool shouldLog)
{
    // A ready ad also marks the game as online, while a missing ad leaves the online state alone,
    // since an ad can be absent for reasons other than the connection.
    if (QuarvelAdsManager::CheckRewardedAd()) {
        ShowRewardedVideoButton();
        adIsCached = true;
        if (shouldLog) {
            AnalyticsEvents::LogEventFacebook("Theater Rewarded Ad Ready");
            EconomyLoader::TrackEvent("rewardAdReadyAtTheater");
        }
        OnlineCheck::DirectStateSet(true);
        return;
    }
    HideRewardedVideoButton();
    adIsCached = false;
    if (shouldLog) {
        AnalyticsEvents::LogEventFacebook("Theater Rewarded Ad Not Ready");
        EconomyLoader::TrackEvent("rewardAdNotReadyAtTheater");
    }
}

// Polls for an ad only while none is cached. With a delay of 5 seconds the timer counts down by
// frame time, checks once at zero or below, and starts again from 5. These checks pass false so
// that repeated polling does not flood the analytics with ready and not-ready events.
void TheatreUIManager::CheckAdCacheTimer()
{
    if (adIsCached) {
        return;
    }
    adCacheCheckTimer -= engine::Time::deltaTime();
    if (adCacheCheckTimer <= 0.0f) {
        CheckCachedRewardedVideo(false);
        adCacheCheckTimer = delayBetweenCacheChecks;
    }
}

void TheatreUIManager::SetTapCollidersEnabled(engine::GameObject* object, bool enabled)
{
    for (engine::TapCollider* collider : object->GetComponentsInChildren<engine::TapCollider>(true)) {
        collider->SetEnabled(enabled);
    }
}

void TheatreUIManager::SetPreviewVisible(bool visible)
{
    const float alpha = visible ? 1.0f : 0.0f;
    for (const auto& handle : ADPreviewobjects) {
        engine::GameObject* object = handle.Get();
        // The handles may outlive their objects, so a preview object that is gone is skipped and
        // the others still change.
        if (object == nullptr) {
            continue;
        }
        // Taps switch at once while the alpha takes PreviewFadeSeconds, so a preview that is
        // fading out no longer reacts to touches.
        SetTapCollidersEnabled(object, visible);
        for (engine::ToolkitSprite* sprite : object->GetComponentsInChildren<engine::ToolkitSprite>(true)) {
            engine::Tweens::Fade(sprite, alpha, PreviewFadeSeconds).SetEase(engine::Ease::OutCubic);
        }
        for (engine::TextMesh* text : object->GetComponentsInChildren<engine::TextMesh>(true)) {
            engine::Tweens::Fade(text, alpha, PreviewFadeSeconds).SetEase(engine::Ease::OutCubic);
        }
    }
}

void TheatreUIManager::ShowAdPreview()
{
    // The flag makes repeated calls harmless: a second show while the preview is up starts no new
    // fades. HideAdPreview mirrors this.
    if (previewEnabled) {
        return;
    }
    previewEnabled = true;
    SetPreviewVisible(true);
}

void TheatreUIManager::HideAdPreview()
{
    if (!previewEnabled) {
        return;
    }
    previewEnabled = false;
    SetPreviewVisible(false);
}

// The rewarded video -------------------------------------------------------------------------------

void TheatreUIManager::DisplayAd()
{
    // Readiness is asked again here instead of trusting adIsCached, which holds the result of the
    // last check and may be out of date by now. Leaving before anything is touched keeps the
    // current video playing.
    if (!QuarvelAdsManager::CheckRewardedAd()) {
        engine::Log::Info("Rewarded video not cached yet, did not display ad");
        AnalyticsEvents::LogEventFacebook("Rewarded Ad Not Shown Not Ready");
        return;
    }
    if (engine::GameObject* button = FullscreenButton.Get()) {
        button->SetActive(false);
    }
    FadeOn();
    LetterboxOff();
    SetEnlarged(false);
    if (platform::VideoPlayer* player = Player()) {
        // Listeners go before Close, so nothing that closing sets off can reach the theatre's
        // handlers while the ad is taking over.
        player->RemoveAllListeners();
        player->Close();
    }
    ShowRewardedAd();
    isPlaying = false;
}

void TheatreUIManager::ShowRewardedAd()
{
    AnalyticsEvents::LogEventFacebook("Rewarded Ad Shown");
    EconomyLoader::TrackEvent("rewardAdWatchedAtTheater");
    AnalyticsAdjust::LogEvent("ad_home");
    // Set before the ad is requested: an answer may arrive during the call, and HandleRewardResult
    // must be the last to write these flags.
    isViewingAdvertisement = true;
    if (SaveManager* save = SaveManager::instance) {
        save->SetAdFade(true);
    }
    SetMasterVolume(0.0f);
    // The ad wrapper holds the answer; `token` lives exactly as long as it does, so a dropped answer is
    // noticed, and `alive` keeps an answer after the scene has gone from touching it.
    auto token = std::make_shared<int>(0);
    pendingReward = token;
    std::weak_ptr<int> alive = life;
    // The callback acts at most once. An expired `alive` means the theatre is gone, and a token of
    // 1 means an answer was already handled. The token is set before HandleRewardResult runs, so a
    // second answer arriving during the handling is ignored too.
    QuarvelAdsManager::ShowRewardedAd([this, alive, token](bool success) {
        if (alive.expired() || *token != 0) {
            return;
        }
        *token = 1;
        HandleRewardResult(success);
    });
}

void TheatreUIManager::CheckDroppedReward()
{
    // An answer counts as dropped when an ad is still awaited, the callback holding the token has
    // been destroyed, and no rewarded video is open. Without this the sound would stay at zero and
    // the theatre would wait forever.
    if (!isViewingAdvertisement || !pendingReward.expired() || QuarvelAdsManager::IsRewardedVideoOpen) {
        return;
    }
    engine::Log::Warning("Rewarded video: the answer was dropped; the theatre carries on unpaid");
    HandleRewardResult(false);
}

void TheatreUIManager::HandleRewardResult(bool success)
{
    engine::Log::Info("Did Result");
    // Cleared first, so CheckDroppedReward cannot report the same ad again. Sound, fade and
    // pullout are restored for success and failure alike; the bonus and the star animation depend
    // on success.
    isViewingAdvertisement = false;
    pendingReward.reset();
    if (SaveManager* save = SaveManager::instance) {
        save->SetAdFade(false);
    }
    SetMasterVolume(1.0f);
    OpenPullout();
    engine::Engine::Current().ReleaseUnusedAssets();
    AnalyticsEvents::LogEventFacebook("Closed Rewarded Ad");
    EconomyLoader::TrackEvent("rewardAdClosed");
    if (success) {
        VideoBonus::GiveVideoBonus("rewardedAd");
        // Must follow GiveVideoBonus, because the delayed count reads its target from the saved
        // currency.
        DelayedStarUpdate();
    }
    // The ad just shown is used up, so the button and adIsCached are refreshed; if no other ad is
    // ready, CheckAdCacheTimer resumes polling.
    CheckCachedRewardedVideo(false);
}

// Star total ---------------------------------------------------------------------------------------

void TheatreUIManager::UpdateStarCount(int forceStars)
{
    // -1 stands for the saved currency; another value is used as it is, so 250 counts to 250
    // whatever the save holds. The count starts from currentStars, the total shown so far.
    const int target = forceStars == -1 ? SaveManager::GetCurrency() : forceStars;
    StarCount::Restart(
        starCountTween, currentStars, currentStars, target,
        [this](int step) { UpdateTally(TotalStarText.Get(), static_cast<float>(step)); }, *this);
}

void TheatreUIManager::UpdateTally(engine::TextMesh* text, float tally)
{
    if (text != nullptr) {
        // The cast drops the fraction, so a tally of 12.9 shows as 12.
        text->SetText(StarCount::Format(static_cast<int>(tally)));
    }
}

void TheatreUIManager::DelayedStarUpdate()
{
    // A slide still running is stopped before a new one is built, so two sequences never move the
    // same text. Both slides aim at fixed heights, so a restart from halfway still ends at
    // StarTextUpY.
    starSequence.Kill(false);
    engine::TextMesh* text = TotalStarText.Get();
    if (text == nullptr) {
        return;
    }
    engine::Transform* place = text->transform();
    starSequence = engine::Sequence::Create();
    // The timeline is 0.5 s wait, 0.25 s down, sound and count at 0.75 s, 1 s hold, then 0.25 s
    // up, ending at 2 s. The count runs on its own tween, so a change to its length does not
    // stretch the hold. The link ties the sequence to this component, which the callback uses.
    starSequence.AppendInterval(StarSlideDelay)
        .Append(engine::Tweens::MoveLocalY(place, StarTextDownY, StarSlideSeconds)
                    .SetEase(engine::Ease::OutCubic))
        .AppendCallback([this] {
            StarSFX();
            UpdateStarCount(-1);
        })
        .AppendInterval(StarHoldSeconds)
        .Append(
            engine::Tweens::MoveLocalY(place, StarTextUpY, StarSlideSeconds).SetEase(engine::Ease::OutCubic))
        .SetLink(*this);
}

void TheatreUIManager::StarSFX()
{
    SoundManager::PlaySound(StarSound);
}

// Shares -------------------------------------------------------------------------------------------

std::string TheatreUIManager::SharePictureAddress(const std::string& base, int number)
{
    // The base is joined with a slash here, so the setting should hold it without one at the end.
    return base + "/tumblezot-leaderboard/Tumblezot-Facebook-" + std::to_string(number) + ".jpg";
}

void TheatreUIManager::FeedShare()
{
    QuarvelFacebook* social = QuarvelFacebook::instance();
    if (social == nullptr) {
        engine::Log::Info("Theatre: no social network for the share");
        return;
    }
    // Handlers left from an earlier share that never succeeded are cleared first; otherwise one
    // success could be logged several times.
    QuarvelFacebook::CleanAllCallbacks();
    facebookToken = QuarvelFacebook::OnFacebookFeedSuccessCallback.Add([this] { HandleFacebookSuccess(); });
    platform::Settings& settings = platform::Settings::Get();
    const std::string link = settings.Get(StorePageSetting);
    const std::string pictureBase = settings.Get(ShareImageBaseSetting);
    const std::vector<std::string>& texts = Localizer::fb_sharecontent;
    // A localized list that is too short gives empty text instead of an out-of-range read: with
    // two entries, the third argument is empty.
    auto text = [&](std::size_t index) { return index < texts.size() ? texts[index] : std::string(); };
    const int number = engine::Random::RangeIntInclusive(1, SharePictureCount);
    social->FacebookFeed(link, text(0), text(1), text(2), SharePictureAddress(pictureBase, number));
}

void TheatreUIManager::HandleFacebookSuccess()
{
    // The handler removes itself, so each share is logged once; 0 marks that no handler is
    // registered.
    QuarvelFacebook::OnFacebookFeedSuccessCallback.Remove(facebookToken);
    facebookToken = 0;
    AnalyticsEvents::LogEventFacebook("Shared Facebook");
}

void TheatreUIManager::CheckInstagram()
{
    engine::ToolkitSprite* button = InstagramButton.Get();
    if (button == nullptr) {
        return;
    }
    const bool available = InstagramShare::IsInstagramAvailable();
    button->SetColor({1.0f, 1.0f, 1.0f, available ? 1.0f : UnavailableAlpha});
    if (auto* collider = button->gameObject()->GetComponent<engine::TapCollider>()) {
        collider->SetEnabled(available);
    }
}

engine::Routine TheatreUIManager::PostToInstagram()
{
    // The share is logged when it starts, before the picture exists, so the event counts attempts
    // and not finished posts.
    AnalyticsEvents::LogEventFacebook("Shared Instagram");
    co_await engine::EndOfFrame{};
    const std::vector<std::uint8_t> picture = GrabScreenshot();
    InstagramShare::PostToInstagram(PhotoCaption, picture);
}

// Despite the name, this captures nothing from the screen: it picks one of the prepared
// InstagramShareImage pictures at random and encodes it as PNG. An empty list or a failed encoding
// gives an empty result.
std::vector<std::uint8_t> TheatreUIManager::GrabScreenshot()
{
    if (InstagramShareImage.empty()) {
        return {};
    }
    // The upper bound is exclusive, unlike RangeIntInclusive in FeedShare, so four pictures give
    // an index from 0 to 3.
    const int index = engine::Random::RangeInt(0, static_cast<int>(InstagramShareImage.size()));
    std::optional<std::vector<std::uint8_t>> png =
        platform::ImageCodec::EncodePng(InstagramShareImage[static_cast<std::size_t>(index)]);
    return png ? std::move(*png) : std::vector<std::uint8_t>{};
}
