#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "platform/ImageCodec.h"
#include "platform/http/HttpRequest.h"
#include "platform/video/VideoPlayer.h"
#include "presentation/TapActions.h"

namespace engine {
class GameObject;
class ScrollableArea;
class SlicedSprite;
struct SpriteAnimationClip;
class SpriteAnimator;
class SpriteCollection;
class TappableItem;
class TextMesh;
class ToolkitSprite;
class Transform;
} // namespace engine

namespace platform {
class VideoView;
} // namespace platform

// The theatre's screen, on the "Theatre" scene: a scrolling shelf of four posters (the rewarded-video
// poster, the two episodes, a teaser) on wooden planks in a drawer that slides open and closed, the video
// view where an unlocked episode plays with its sound while the game's own sound is turned down, a full-
// screen mode, and the character eating popcorn now and then. Episodes unlock by run distance
// (`postersunlocked`); a locked one shows its lock picture and the distance it needs. It also offers a
// rewarded video for bonus stars (poster 0 and an overlay, only while a video is ready), shows the star
// total, and shares to the social network's feed and the photo app. The scene builder (TheatreScene)
// sets every reference; the component lives as long as the scene.
class TheatreUIManager : public engine::Component {
public:
    // Shelf posters, in order: the rewarded-video poster, the episodes, the teaser.
    const std::vector<std::string> Posters{"Preview-Poster", "episode1", "episode2", "ComingSoon-Poster"};
    // World units between posters on the shelf.
    static constexpr float posterDistance = 600.0f;
    // World units between planks, and planks per poster.
    static constexpr float PlankDistance = 1240.0f;
    static constexpr int PlanksPerPoster = 3;
    // Tilt of every odd poster, radians about the view axis.
    static constexpr float OddPosterTilt = -0.08726646f;
    // Drawer rest positions (local y) and its move time.
    static constexpr float PulloutOpenY = 0.0f;
    static constexpr float PulloutClosedY = -760.0f;
    static constexpr float PulloutSeconds = 0.5f;
    // Seconds of the cover and letterbox fades, of the overlay fades.
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float PreviewFadeSeconds = 0.25f;
    // Seconds between a poster tap and its action.
    static constexpr float PosterClickDelay = 0.5f;
    // The full-screen button's alpha while a finger is down (it fades from there over the following seconds).
    static constexpr float FullscreenTouchAlpha = 3.0f;
    // Seconds between readiness checks of the rewarded video.
    static constexpr float delayBetweenCacheChecks = 0.5f;
    // Star total: the slide of the reward animation.
    static constexpr float StarTextDownY = -80.0f;
    static constexpr float StarTextUpY = 80.0f;
    // Share settings: the store page, the base address of the share pictures, the media server.
    static constexpr const char* StorePageSetting = "store_page_url";
    static constexpr const char* ShareImageBaseSetting = "share_image_base_url";
    static constexpr const char* MediaBaseSetting = "media_base_url";
    // Sounds.
    static constexpr const char* TapSound = "ui_button-tap";
    static constexpr const char* TabSound = "ui_scroll-1";
    static constexpr const char* StarSound = "collect-star-multiple";
    static constexpr const char* Music = "music_theater";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // The start sequence.
    void Start() override;
    // Overlay, readiness poll, full-screen button alpha, idle countdown.
    void Update() override;
    void OnDestroy() override;

    // Taps --------------------------------------------------------------------------------------

    // What a tap on one of the screen's buttons does; the theatre's builder gives each button its own
    // as it makes it. The theatre honours the tap sound (the drawer's tab has a sound of its own) and
    // the tinted press look; every other button shrinks while pressed.
    using ButtonAction = TapAction<TheatreUIManager>;
    // Sets what a tap on a button object named `buttonName` does, replacing an earlier action.
    void SetButtonAction(const std::string& buttonName, ButtonAction action);
    // The tap handler every button is wired to, under the name other code calls. It runs the action
    // set for the tapped button's object name; a name without one only plays the tap sound.
    void HandleClick(engine::TappableItem& item);
    // The buttons' actions: back to the title with the sound back on, the full-screen switch, the
    // drawer's tab (opens or shuts it), the feed share and the photo share.
    void GoBack();
    void ToggleFullscreen();
    void ToggleDrawer();
    void FeedShare();
    void SharePhoto();
    void HandleBtnDown(engine::TappableItem& item);
    void HandleBtnRelease(engine::TappableItem& item);
    // A tap on an unlocked poster: input off, drawer closing, the action after PosterClickDelay.
    void HandlePosterClick(engine::TappableItem& item);
    engine::Routine DelayedPosterClick(std::string posterName);

    // Drawer, playback, cover ----------------------------------------------------------------

    void OpenPullout();
    void ClosePullout();
    // Plays `nextMovie` from the media server.
    void PlayMovie();
    // Opens the media base address followed by the file, playing as soon as it can.
    void PlayMovieFromURL(const std::string& file);
    // The video player's events: finished playing (and a failure) restore the screen; every event is logged.
    void HandleEnd(platform::VideoPlayer& player, platform::VideoEventType type, int errorCode);
    void FadeOn();
    void FadeOff();
    void LetterboxOn();
    void LetterboxOff();
    // Poster 0 shown or hidden, with the later posters closing the gap.
    void ShowRewardedVideoButton();
    void HideRewardedVideoButton();
    void StartWobzelIdleAnimation();
    void HandleAnimComplete(engine::SpriteAnimator& animator, const engine::SpriteAnimationClip& clip);

    // Episode cache (a caller may download an episode before it plays) --------------------------

    std::string CachePathOf(const std::string& file) const;
    bool IsMovieCached(const std::string& file) const;
    void CacheMovie(const std::string& file);
    engine::Routine FinishCacheMovie(std::string file);
    void PlayMovieFromCache(const std::string& file);

    // Rewarded video and star total ---------------------------------------------------------------

    // Shows or hides poster 0 by the ad service's readiness; logs the app and track events when asked.
    void CheckCachedRewardedVideo(bool shouldLog);
    // The readiness poll: runs only while no video was ready at the last check.
    void CheckAdCacheTimer();
    void ShowAdPreview();
    void HideAdPreview();
    // Starts the rewarded video (stopping an episode first); nothing but a log line when none is ready.
    void DisplayAd();
    void ShowRewardedAd();
    // The ad service's answer: restores the screen, and pays the bonus on success.
    void HandleRewardResult(bool success);
    // Counts the shown total to the balance (-1) or to `forceStars`.
    void UpdateStarCount(int forceStars);
    void UpdateTally(engine::TextMesh* text, float tally);
    // The reward animation of the star total.
    void DelayedStarUpdate();
    void StarSFX();

    // Shares ----------------------------------------------------------------------------------------

    // Greys the photo button (half transparent, no taps) when the photo app is not available.
    void CheckInstagram();
    engine::Routine PostToInstagram();
    // One share picture, chosen at random, as PNG bytes (empty when it cannot be encoded).
    std::vector<std::uint8_t> GrabScreenshot();
    void HandleFacebookSuccess();
    // The share picture's address for picture number 1..3.
    static std::string SharePictureAddress(const std::string& base, int number);

    // Scene references ---------------------------------------------------------------------------

    engine::Handle<engine::Transform> Anchor;
    engine::Handle<engine::ScrollableArea> PosterScrollArea;
    std::string PosterTemplate;
    std::string PlankTemplate;
    // The poster sprite set.
    std::shared_ptr<engine::SpriteCollection> PosterSprites;
    engine::Handle<engine::Transform> Pullout;
    engine::Handle<engine::Transform> Arrow;
    engine::Handle<engine::SlicedSprite> Fade;
    engine::Handle<engine::SlicedSprite> Letterbox;
    engine::Handle<engine::GameObject> FullscreenButton;
    std::vector<engine::Handle<engine::ToolkitSprite>> FullscreenButtonFade;
    engine::Handle<platform::VideoView> MoviePlayer;
    engine::Handle<engine::SpriteAnimator> WobzelAnimation;
    std::vector<engine::Handle<engine::TappableItem>> items;
    engine::Handle<engine::GameObject> loadingIcon;
    std::vector<engine::Handle<engine::GameObject>> ADPreviewobjects;
    engine::Handle<engine::TextMesh> TotalStarText;
    engine::Handle<engine::ToolkitSprite> InstagramButton;
    std::vector<platform::Image> InstagramShareImage;

    // Screen state ----------------------------------------------------------------------------------

    std::vector<engine::Handle<engine::GameObject>> posterObjects;
    float startPoster = 0.0f;
    bool isOpen = false;
    bool isPlaying = false;
    std::string nextMovie;
    float fullscreenfade = 1.0f;
    float idleTimer = 0.0f;
    float idleMin = 0.25f;
    float idleMax = 5.0f;
    bool didIdle = false;
    bool isCaching = false;
    bool playingAfterCache = false;

    bool adIsCached = false;
    float adCacheCheckTimer = 0.0f;
    bool previewEnabled = true;
    bool isViewingAdvertisement = false;
    int currentStars = 0;

    // The planks laid by the start sequence.
    std::vector<engine::Handle<engine::GameObject>> planks;

private:
    void BuildShelf();
    void LayPlanks();
    void SetMasterVolume(float volume);
    platform::VideoPlayer* Player() const;
    void SetEnlarged(bool enlarged);
    void UpdateFullscreenFade();
    void UpdateIdle();
    void SetPreviewVisible(bool visible);
    void SetRewardedVideoButton(bool shown);
    void PlaceLaterPosters(std::size_t from, bool shown);
    // Ends an episode, as its finished event does.
    void EndPlayback();
    // A rewarded video whose answer was dropped unanswered (a later show replaced it) restores the screen.
    void CheckDroppedReward();
    static void SetTapCollidersEnabled(engine::GameObject* object, bool enabled);

    void UnhookItems();

    // The buttons' actions by button object name, set by the theatre's builder.
    TapActionTable<TheatreUIManager> buttonActions;
    // The handlers and the press feedback this screen gave its buttons, taken back when it is disabled.
    engine::SubscriptionList hooks;
    int animToken = 0;
    engine::Tween pulloutTween;
    engine::Tween fadeTween;
    engine::Tween letterboxTween;
    engine::Tween starCountTween;
    engine::Sequence starSequence;
    platform::HttpRequest cacheRequest;
    // Alive while the ad service holds this screen's answer; the answer runs only while the screen does.
    std::weak_ptr<int> pendingReward;
    std::shared_ptr<int> life = std::make_shared<int>(0);
    int facebookToken = 0;
};
