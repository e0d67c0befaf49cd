/*
 * Carries the theatre's taps, drawer, episode playback and episode downloads. A poster tap shuts
 * the drawer, waits with input off, then goes to the rewarded video or sets nextMovie and calls
 * PlayMovie. PlayMovie prepares the screen and listens to the player; HandleEnd turns the player's
 * finish or failure into EndPlayback, which puts the screen back. CacheMovie is a separate entry
 * that downloads a file and, if playingAfterCache is set, opens it from disk. The fades and the
 * drawer each keep one tween member, killed before a new move starts.
 */
#include "meta/theatre/TheatreUIManager.h"

#include <utility>

#include "core/LoadingController.h"
#include "core/OnlineCheck.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/SlicedSprite.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/tween/Tweens.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "platform/http/Http.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoView.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"

namespace {

// The title load of the back button.
constexpr float BackLoadSeconds = 0.25f;
constexpr float BackSpinnerAlpha = 1.0f;

engine::TapDispatcher& Taps()
{
    return engine::Engine::Current().Service<engine::TapDispatcher>();
}

// Waits for a request to end.
struct RequestDone {
    // Not owned: the request must stay in place until the wait ends, which is why FinishCacheMovie
    // points it at a member and clears that member afterwards.
    const platform::HttpRequest* request;
    bool keepWaiting() const { return !request->IsDone(); }
};

} // namespace

void TheatreUIManager::SetButtonAction(const std::string& buttonName, ButtonAction action)
{
    buttonActions.Set(buttonName, std::move(action));
}

void TheatreUIManager::HandleClick(engine::TappableItem& item)
{
    // The object's name is the key for both lookups, so renaming a button object in the scene
    // builder cuts it off from its sound rule and its action.
    const std::string& name = item.gameObject()->name();
    if (buttonActions.PlaysTapSound(name)) {
        SoundManager::PlaySound(TapSound);
    }
    buttonActions.Run(name, *this);
}

void TheatreUIManager::GoBack()
{
    // PlayMovie may have left the master volume at 0, and this way out does not pass through
    // EndPlayback, so the title would otherwise stay silent.
    SetMasterVolume(1.0f);
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoadTitle(BackLoadSeconds, BackSpinnerAlpha, 0.0f);
    }
}

void TheatreUIManager::ToggleDrawer()
{
    SoundManager::PlaySound(TabSound);
    if (isOpen) {
        ClosePullout();
    } else {
        OpenPullout();
    }
}

void TheatreUIManager::SharePhoto()
{
    StartRoutine("PostToInstagram", PostToInstagram());
}

// Applies the tint and the scale feedback together; HandleBtnRelease takes back the same two, so
// an effect added here needs its counterpart there.
void TheatreUIManager::HandleBtnDown(engine::TappableItem& item)
{
    ButtonPressFeedback::HandleDownColor(item);
    ButtonPressFeedback::HandleDownScale(item);
}

void TheatreUIManager::HandleBtnRelease(engine::TappableItem& item)
{
    ButtonPressFeedback::HandleReleaseColor(item);
    ButtonPressFeedback::HandleReleaseScale(item);
}

void TheatreUIManager::HandlePosterClick(engine::TappableItem& item)
{
    SoundManager::PlaySound(TapSound);
    // Blocks a second tap during the wait. DelayedPosterClick turns input on again, so the two
    // must stay paired.
    Taps().SetInputEnabled(false);
    ClosePullout();
    // Kept open through the wait, so the rewarded overlay stays hidden.
    isOpen = true;
    StartRoutine("DelayedPosterClick", DelayedPosterClick(item.gameObject()->name()));
}

// Takes the name by value because the routine goes on after the tap handler has returned.
// "episode1" becomes "episode1.mp4", so a poster's object name must match its file name. The wait
// and the drawer's slide both last half a second, so the action starts about when the drawer is
// shut.
engine::Routine TheatreUIManager::DelayedPosterClick(std::string posterName)
{
    co_await engine::WaitGame{PosterClickDelay};
    Taps().SetInputEnabled(true);
    // Ends the hold set in HandlePosterClick before the action runs, so isOpen matches the closed
    // drawer again.
    isOpen = false;
    if (posterName == "Preview-Poster") {
        DisplayAd();
    } else {
        nextMovie = posterName + ".mp4";
        PlayMovie();
    }
}

void TheatreUIManager::OpenPullout()
{
    // Flips when the slide begins, not when it ends, so a tab tap halfway through turns the drawer
    // back.
    isOpen = true;
    if (engine::Transform* arrow = Arrow.Get()) {
        // Negative x and y together turn the arrow by half a circle; ClosePullout sets it upright
        // again.
        arrow->SetLocalScale({-1.0f, -1.0f, 1.0f});
    }
    pulloutTween.Kill(false);
    if (engine::Transform* drawer = Pullout.Get()) {
        pulloutTween =
            engine::Tweens::MoveLocalY(drawer, PulloutOpenY, PulloutSeconds).SetEase(engine::Ease::OutCubic);
    }
}

void TheatreUIManager::ClosePullout()
{
    isOpen = false;
    if (engine::Transform* arrow = Arrow.Get()) {
        arrow->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    pulloutTween.Kill(false);
    if (engine::Transform* drawer = Pullout.Get()) {
        pulloutTween = engine::Tweens::MoveLocalY(drawer, PulloutClosedY, PulloutSeconds)
                           .SetEase(engine::Ease::OutCubic);
    }
}

// EndPlayback takes back what this sets: the volume, the full-screen button, the cover, the
// listener and isPlaying. A new change to the screen made here belongs there too.
void TheatreUIManager::PlayMovie()
{
    SetMasterVolume(0.0f);
    if (engine::GameObject* button = FullscreenButton.Get()) {
        button->SetActive(true);
    }
    FadeOff();
    if (platform::VideoPlayer* player = Player()) {
        // Clears earlier listeners first, so that a second episode does not call HandleEnd twice
        // for one event.
        player->RemoveAllListeners();
        player->AddListener([this](platform::VideoPlayer& p, platform::VideoEventType type, int code) {
            HandleEnd(p, type, code);
        });
    }
    StartWobzelIdleAnimation();
    isPlaying = true;
    // Last: without a media host the episode ends here at once.
    PlayMovieFromURL(nextMovie);
}

// Opens the file and no more: muting, the listener and isPlaying come from PlayMovie. The address
// is a plain join, so the setting must end in a slash; "media" and "episode1.mp4" would give
// "mediaepisode1.mp4".
void TheatreUIManager::PlayMovieFromURL(const std::string& file)
{
    const std::string base = platform::Settings::Get().Require(MediaBaseSetting, "Theatre episodes");
    if (base.empty()) {
        // Offline: the missing setting was said once; the episode ends at once and the theatre plays on.
        EndPlayback();
        return;
    }
    if (platform::VideoPlayer* player = Player()) {
        player->Open(base + file, true);
    }
    engine::Log::Info("VIDEO: playing from web");
}

void TheatreUIManager::HandleEnd(platform::VideoPlayer& /*player*/, platform::VideoEventType type,
                                 int errorCode)
{
    engine::Log::Info(std::string("Video Event: ") + platform::VideoEventName(type));
    if (type == platform::VideoEventType::Error) {
        engine::Log::Warning("Video error code " + std::to_string(errorCode));
    }
    // A failure (no network, a missing or broken file) ends the episode as its end does, so the game's
    // sound comes back and the view is covered.
    if (type == platform::VideoEventType::FinishedPlaying || type == platform::VideoEventType::Error) {
        EndPlayback();
    }
}

// Reached from HandleEnd and, when no media address is set, straight from PlayMovieFromURL. In the
// second case FadeOn kills the FadeOff that PlayMovie has just started, so the cover comes back.
void TheatreUIManager::EndPlayback()
{
    SetMasterVolume(1.0f);
    if (platform::VideoPlayer* player = Player()) {
        player->RemoveAllListeners();
    }
    if (engine::GameObject* button = FullscreenButton.Get()) {
        button->SetActive(false);
    }
    FadeOn();
    LetterboxOff();
    SetEnlarged(false);
    isPlaying = false;
}

void TheatreUIManager::FadeOn()
{
    fadeTween.Kill(false);
    if (engine::SlicedSprite* cover = Fade.Get()) {
        fadeTween = engine::Tweens::Fade(cover, 1.0f, FadeSeconds).SetEase(engine::Ease::OutCubic);
    }
}

void TheatreUIManager::FadeOff()
{
    fadeTween.Kill(false);
    if (engine::SlicedSprite* cover = Fade.Get()) {
        fadeTween = engine::Tweens::Fade(cover, 0.0f, FadeSeconds).SetEase(engine::Ease::OutCubic);
    }
}

void TheatreUIManager::LetterboxOn()
{
    engine::SlicedSprite* box = Letterbox.Get();
    if (box == nullptr) {
        return;
    }
    box->gameObject()->SetActive(true);
    letterboxTween.Kill(false);
    // Starts from clear black each time, because LetterboxOff hides the box without resetting its
    // alpha.
    box->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    letterboxTween = engine::Tweens::Fade(box, 1.0f, FadeSeconds).SetEase(engine::Ease::OutCubic);
}

void TheatreUIManager::LetterboxOff()
{
    letterboxTween.Kill(false);
    if (engine::SlicedSprite* box = Letterbox.Get()) {
        box->gameObject()->SetActive(false);
    }
}

void TheatreUIManager::SetEnlarged(bool enlarged)
{
    if (platform::VideoPlayer* player = Player()) {
        player->SetEnlarged(enlarged);
    }
}

void TheatreUIManager::ToggleFullscreen()
{
    platform::VideoPlayer* player = Player();
    // The player's own state decides, so this stays right after EndPlayback has shrunk the view.
    if (player != nullptr && player->IsEnlarged()) {
        LetterboxOff();
        SetEnlarged(false);
    } else {
        LetterboxOn();
        SetEnlarged(true);
    }
}

// Episode cache ------------------------------------------------------------------------------------

std::string TheatreUIManager::CachePathOf(const std::string& file) const
{
    // Without a cache folder the path is empty, which IsMovieCached reads as not cached and
    // FinishCacheMovie as nothing to write.
    const std::optional<std::filesystem::path> cache = platform::Storage::Get().CacheFolder();
    return cache ? (*cache / file).string() : std::string();
}

bool TheatreUIManager::IsMovieCached(const std::string& file) const
{
    const std::string path = CachePathOf(file);
    // Tests that the file exists, not its size or content.
    return !path.empty() && platform::Storage::Get().Exists(path);
}

void TheatreUIManager::CacheMovie(const std::string& file)
{
    // Checked before isCaching, so a file already on disk can play while another one downloads.
    if (IsMovieCached(file)) {
        engine::Log::Info("VIDEO: already cached " + file);
        if (playingAfterCache) {
            PlayMovieFromCache(file);
        }
        return;
    }
    // One download at a time, since cacheRequest holds a single request.
    if (isCaching) {
        engine::Log::Info("VIDEO: caching operation already in progress, wait to start another");
        return;
    }
    isCaching = true;
    StartRoutine("FinishCacheMovie", FinishCacheMovie(file));
    engine::Log::Info("VIDEO: cache of " + file + " starting");
    if (engine::GameObject* icon = loadingIcon.Get()) {
        icon->SetActive(true);
    }
}

engine::Routine TheatreUIManager::FinishCacheMovie(std::string file)
{
    const std::string base = platform::Settings::Get().Get(MediaBaseSetting);
    platform::HttpRequestData data = platform::HttpRequestData::Get(base + file);
    data.maxBodyBytes = platform::VideoDecoder::MaxBytes;
    data.kind = platform::HttpRequestKind::Download;
    cacheRequest = platform::Http::Get().Send(std::move(data));
    RequestDone done{&cacheRequest};
    co_await done;
    const platform::HttpResponse& response = cacheRequest.Response();
    if (response.kind != platform::HttpResultKind::Success) {
        // Falls back to the status when there is no error text, for example "status 404".
        engine::Log::Error(
            "VIDEO: error downloading " + file + ": " +
            (response.error.empty() ? "status " + std::to_string(response.status) : response.error));
        PlayMovieFromURL(file);
    } else {
        const std::string path = CachePathOf(file);
        if (!path.empty()) {
            platform::Storage::Get().WriteBytes(path, response.Bytes());
        }
        engine::Log::Info("VIDEO: cache of " + file + " completed");
        OnlineCheck::DirectStateSet(true);
        // Looks at the disk again instead of relying on the write; this also catches a missing
        // cache folder. The episode is then streamed.
        if (!IsMovieCached(file)) {
            engine::Log::Error("VIDEO: error in saving downloaded cache data");
            PlayMovieFromURL(file);
        } else if (playingAfterCache) {
            PlayMovieFromCache(file);
        }
    }
    isCaching = false;
    if (engine::GameObject* icon = loadingIcon.Get()) {
        icon->SetActive(false);
    }
    // Released last, because the response read above comes from this request.
    cacheRequest = platform::HttpRequest();
}

void TheatreUIManager::PlayMovieFromCache(const std::string& file)
{
    // Cleared so that a later download does not start playback by itself.
    playingAfterCache = false;
    if (platform::VideoPlayer* player = Player()) {
        player->Open(CachePathOf(file), true);
    }
    engine::Log::Info("VIDEO: playing from cache");
}
