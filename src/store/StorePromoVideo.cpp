/*
 * Runs a video advert over the store: fetch, playback, then a timed way out. ShowVideoAd resets
 * the overlay and starts a routine on host; DownloadVideoFromCacheOrUrl hands the path to
 * PlayVideoFile, which opens the player, whose events come back through HandleVideoEvents.
 * UpdateVideoLoader acts only while videoRequest is set and UpdateVideoFill only while
 * isVideoPlaying is, so both can be called every frame. The close button, the buy button and a
 * failed fetch all end in HideVideoAd.
 */
#include <cmath>

#include "core/AnalyticsAdjust.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/UrlOpener.h"
#include "platform/http/Http.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoView.h"
#include "presentation/Localizer.h"
#include "store/StoreCanvasSidePanel.h"
#include "store/StoreFunctions.h"
#include "store/StorePromoVideo.h"

namespace {

// One name for starting and stopping, so a new show or a close finds the routine in flight.
constexpr const char* ShowRoutineName = "plush-video";
constexpr float UIFadeSeconds = 0.5f;

std::string LoadingText()
{
    return Localizer::GetLocalizedString("processing_loading", -1);
}

} // namespace

void StorePromoVideo::ShowGroup(engine::CanvasGroup* group, bool state)
{
    if (group) {
        group->SetAlpha(state ? 1.0f : 0.0f);
        // IsVideoAdShown reads this flag, not the alpha, to tell whether the overlay is up.
        group->blocksRaycasts = state;
        group->interactable = state;
    }
}

bool StorePromoVideo::IsVideoAdShown() const
{
    const engine::CanvasGroup* group = VideoAdGroup.Get();
    return group && group->blocksRaycasts;
}

bool StorePromoVideo::PressesVideoControl(engine::Vec2 screenPoint) const
{
    if (!IsVideoAdShown()) {
        return false;
    }
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events == nullptr) {
        return false;
    }
    const std::vector<engine::UiRaycastResult> hits = events->RaycastAll(screenPoint);
    if (hits.empty()) {
        return false;
    }
    // The close control is its ring and its button; the buy button is the button itself.
    const engine::Transform* close = VideoCloseGroup.Get() ? VideoCloseGroup.Get()->transform() : nullptr;
    // A missing control becomes null, which the loop cannot match, since it ends before comparing
    // a null transform. Only the first hit is followed up through its parents, so a press on a
    // label inside the button counts as the button.
    const engine::Transform* buy = VideoBuyBtn.Get() ? VideoBuyBtn.Get()->transform() : nullptr;
    for (const engine::Transform* at = hits.front().graphic->transform(); at != nullptr; at = at->parent()) {
        if (at == close || at == buy) {
            return true;
        }
    }
    return false;
}

std::string StorePromoVideo::LoaderTextFor(float progress)
{
    // Clamped first, so the text stays within 0% and 100%. A progress of 0.125 is 12.5 and shows
    // as 12%, while 0.375 is 37.5 and shows as 38%.
    const double percent = std::nearbyint(static_cast<double>(std::clamp(progress, 0.0f, 1.0f)) * 100.0);
    return LoadingText() + " " + std::to_string(static_cast<int>(percent)) + "%";
}

void StorePromoVideo::HookVideoButtons()
{
    // No handler ids are kept, which is why UnhookVideoButtons clears the buttons. Hooking twice
    // without that would run each tap's handler twice.
    if (engine::Button* buy = VideoBuyBtn.Get()) {
        buy->onClick.Add([this] { HandleVideoBuyClick(); });
    }
    if (engine::Button* close = VideoCloseBtn.Get()) {
        close->onClick.Add([this] { HandleVideoCloseClick(); });
    }
}

void StorePromoVideo::UnhookVideoButtons()
{
    if (engine::Button* buy = VideoBuyBtn.Get()) {
        buy->onClick.Clear();
    }
    if (engine::Button* close = VideoCloseBtn.Get()) {
        close->onClick.Clear();
    }
}

void StorePromoVideo::ShowVideoAd()
{
    engine::Component* screen = host.Get();
    // A show that is still fetching is replaced by this one.
    if (screen) {
        screen->StopRoutine(ShowRoutineName);
    }
    // Dropped only after the routine is stopped: a waiting routine takes an empty videoRequest for
    // a failure and would call done with no path, closing the overlay that is being opened.
    videoRequest.reset();
    isVideoPlaying = false;

    ShowGroup(VideoAdGroup.Get(), true);
    if (engine::GameObject* blocker = VideoBlocker.Get()) {
        blocker->SetActive(true);
    }
    ShowGroup(VideoLoaderGroup.Get(), true);
    if (engine::Text* text = VideoLoaderText.Get()) {
        text->SetText(LoadingText());
    }
    // A fade left from an earlier show would go on raising the alpha that is set to 0 next.
    if (engine::CanvasGroup* controls = VideoUIGroup.Get()) {
        engine::Tweens::Kill(controls);
    }
    ShowGroup(VideoUIGroup.Get(), false);
    // While the clip is fetched the overlay can be closed at once; the wait starts with the playback.
    ShowGroup(VideoCloseGroup.Get(), true);
    if (engine::Button* close = VideoCloseBtn.Get()) {
        close->SetInteractable(true);
    }
    if (engine::Image* fill = VideoFill.Get()) {
        fill->SetFillAmount(1.0f);
    }
    if (screen) {
        screen->StartRoutine(ShowRoutineName,
                             DownloadVideoFromCacheOrUrl(
                                 [this](std::optional<std::filesystem::path> path) { PlayVideoFile(path); }));
    }
}

void StorePromoVideo::PlayVideoFile(const std::optional<std::filesystem::path>& path)
{
    videoRequest.reset();
    if (!path) {
        HideVideoAd();
        return;
    }
    // The close control's wait counts from here, not from the player's Started event, so it also
    // runs out for a clip that never starts.
    videoDelayTimer = 0.0f;
    videoFillTimer = 0.0f;
    isVideoPlaying = true;
    ShowGroup(VideoCloseGroup.Get(), false);
    if (engine::Button* close = VideoCloseBtn.Get()) {
        close->SetInteractable(false);
    }
    if (engine::Image* fill = VideoFill.Get()) {
        fill->SetFillAmount(0.0f);
    }
    platform::VideoView* view = VideoPlayer.Get();
    platform::VideoPlayer* player = view ? view->player() : nullptr;
    if (player) {
        // The same player serves every show; without this each one would add another listener and
        // events would be handled several times.
        player->RemoveAllListeners();
        player->AddListener([this](platform::VideoPlayer& source, platform::VideoEventType type, int code) {
            HandleVideoEvents(source, type, code);
        });
        // By its name in the data folder.
        player->Open(videoFileName, true);
    }
    AnalyticsAdjust::LogEvent("wobzel_plush_video_ad_shown");
}

// Calls done once on each path that runs to its end, with no path on failure. If the routine is
// stopped during the wait, done is not called.
engine::Routine StorePromoVideo::DownloadVideoFromCacheOrUrl(
    std::function<void(std::optional<std::filesystem::path>)> done)
{
    platform::Storage& storage = platform::Storage::Get();
    const std::optional<std::filesystem::path> folder = storage.DataFolder();
    if (!folder) {
        done(std::nullopt);
        co_return;
    }
    const std::filesystem::path path = *folder / videoFileName;
    // Presence alone decides; the content is judged by the player, whose Error event removes the
    // file.
    if (storage.Exists(path)) {
        done(path);
        co_return;
    }
    // Only the deployment's own https address (plain http only to this machine) is fetched.
    const std::string url = platform::Settings::Get().RequireHost(videoURLSetting, "Plush video");
    if (url.empty()) {
        done(std::nullopt);
        co_return;
    }
    platform::HttpRequestData request = platform::HttpRequestData::Get(url);
    request.maxBodyBytes = platform::VideoDecoder::MaxBytes;
    request.kind = platform::HttpRequestKind::Download;
    request.timeoutSeconds = videoDownloadSeconds;
    videoRequest = platform::Http::Get().Send(std::move(request));

    // The watch of the download; the wait's test holds only pointers (a small, trivially copied test is
    // what the routine's wait may copy and drop safely).
    struct Watch {
        double started = 0.0;
        double lastProgressAt = 0.0;
        float lastProgress = 0.0f;
        bool gaveUp = false;
    };
    // Lives in the routine's frame, so the pointer to it holds across the wait.
    Watch watch;
    watch.started = engine::Time::realtimeSinceStartup();
    watch.lastProgressAt = watch.started;
    Watch* state = &watch;
    // A finished request is tested first, so one that completes late is not counted as given up.
    // With the limits of 15 and 60 seconds, progress that last moved at second 20 ends the wait at
    // 35, and a download that keeps moving still ends at 60.
    auto ended = [this, state] {
        if (!videoRequest || videoRequest->IsDone()) {
            return true;
        }
        const double now = engine::Time::realtimeSinceStartup();
        if (videoRequest->Progress() != state->lastProgress) {
            state->lastProgress = videoRequest->Progress();
            state->lastProgressAt = now;
        }
        state->gaveUp =
            now - state->lastProgressAt >= videoStallSeconds || now - state->started >= videoDownloadSeconds;
        return state->gaveUp;
    };
    co_await engine::WaitUntil{ended};
    const bool gaveUp = watch.gaveUp;
    // The order matters: Kind is read only once the request is known to exist.
    if (gaveUp || !videoRequest || videoRequest->Kind() != platform::HttpResultKind::Success) {
        engine::Log::Warning(gaveUp ? "Plush video: the download stalled; given up"
                                    : "Plush video: the download failed");
        videoRequest.reset();
        done(std::nullopt);
        co_return;
    }
    // Written to a temporary file and renamed, so a failed write leaves no clip behind.
    const bool written = storage.WriteBytes(path, videoRequest->Bytes());
    // Released only after the write, which takes the bytes from it.
    videoRequest.reset();
    if (!written) {
        done(std::nullopt);
        co_return;
    }
    done(path);
}

void StorePromoVideo::UpdateVideoLoader()
{
    if (!videoRequest) {
        return;
    }
    if (engine::Text* text = VideoLoaderText.Get()) {
        text->SetText(LoaderTextFor(videoRequest->Progress()));
    }
}

void StorePromoVideo::UpdateVideoFill()
{
    if (!isVideoPlaying) {
        return;
    }
    const float frame = engine::Time::deltaTime();
    videoDelayTimer += frame;
    // With a delay of 10 and a fill of 5 seconds, the close control appears after about 10 seconds
    // and its button works after about 15. The frame that crosses the delay adds its full length
    // to the fill timer as well.
    if (videoDelayTimer < videoDelayTime) {
        return;
    }
    ShowGroup(VideoCloseGroup.Get(), true);
    videoFillTimer += frame;
    if (videoFillTimer >= videoFillTime) {
        // Held at the full time, so the ratio below stays at 1; halfway, 2.5 / 5 fills half the
        // ring.
        videoFillTimer = videoFillTime;
        if (engine::Button* close = VideoCloseBtn.Get()) {
            close->SetInteractable(true);
        }
    }
    if (engine::Image* fill = VideoFill.Get()) {
        fill->SetFillAmount(videoFillTimer / videoFillTime);
    }
}

void StorePromoVideo::HandleVideoEvents(platform::VideoPlayer& player, platform::VideoEventType type,
                                        int /*errorCode*/)
{
    switch (type) {
    case platform::VideoEventType::Prepared:
        // Playback begins here, once the opened clip is ready; Started then follows and swaps the
        // loader for the controls.
        player.Play();
        break;
    case platform::VideoEventType::Started:
        ShowGroup(VideoLoaderGroup.Get(), false);
        if (engine::CanvasGroup* controls = VideoUIGroup.Get()) {
            engine::Tweens::Kill(controls);
            // The controls take input at once, while their alpha is still rising.
            controls->blocksRaycasts = true;
            controls->interactable = true;
            engine::Tweens::Fade(controls, 1.0f, UIFadeSeconds).SetEase(engine::Ease::OutCubic);
        }
        break;
    case platform::VideoEventType::Error:
        // A kept clip that cannot be played is dropped, so the next showing fetches it again.
        if (const std::optional<std::filesystem::path> folder = platform::Storage::Get().DataFolder()) {
            platform::Storage::Get().RemoveRecursive(*folder / videoFileName);
        }
        // The overlay stays open after an error: isVideoPlaying is untouched, so the close control
        // still becomes usable in time.
        break;
    case platform::VideoEventType::FinishedPlaying:
        break;
    }
    engine::Log::Info(std::string("Video Event: ") + platform::VideoEventName(type));
}

void StorePromoVideo::HandleVideoBuyClick()
{
    AnalyticsAdjust::LogEvent("wobzel_plush_video_ad_clicked");
    // This local hides the member `host`, the component that runs the routines. With no shop host
    // nothing is opened, but the overlay closes all the same.
    const std::string host = StoreFunctions::ShopHost();
    if (!host.empty()) {
        platform::UrlOpener::Get().Open(host + StoreCanvasSidePanel::plushShopPath);
    }
    HideVideoAd();
}

void StorePromoVideo::HandleVideoCloseClick()
{
    HideVideoAd();
}

void StorePromoVideo::HideVideoAd()
{
    // Stopped before the request is dropped, for the same reason as in ShowVideoAd: a routine
    // still waiting would report a failure.
    if (engine::Component* screen = host.Get()) {
        screen->StopRoutine(ShowRoutineName);
    }
    videoRequest.reset();
    ShowGroup(VideoAdGroup.Get(), false);
    if (engine::GameObject* blocker = VideoBlocker.Get()) {
        blocker->SetActive(false);
    }
    if (platform::VideoView* view = VideoPlayer.Get()) {
        if (platform::VideoPlayer* player = view->player()) {
            // Listeners go before Close, so nothing the player reports while closing reaches
            // HandleVideoEvents.
            player->RemoveAllListeners();
            player->Close();
        }
    }
    isVideoPlaying = false;
}
