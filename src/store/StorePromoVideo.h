#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "platform/http/HttpRequest.h"
#include "platform/video/VideoPlayer.h"

namespace engine {
class Button;
class CanvasGroup;
class Component;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace platform {
class VideoView;
} // namespace platform

// The plush toy's promotional video on the store screen: its overlay, the clip's download into the data
// folder (or the kept file), the playback, the close control's wait and the buy button. The store screen
// owns one; its builder hands it the overlay's parts, and its routines run on the screen (`host`).
class StorePromoVideo {
public:
    // Opens the overlay, gets the clip (the cached file, else a download) and plays it.
    void ShowVideoAd();
    // Closes the overlay and the media.
    void HideVideoAd();
    // Gives `done` the clip's local path: the cached file at once, else after a download of the
    // setting's address; none when there is no clip.
    engine::Routine DownloadVideoFromCacheOrUrl(
        std::function<void(std::optional<std::filesystem::path>)> done);
    // Every frame: the close control's wait, and the loader's percentage while the download runs.
    void UpdateVideoFill();
    void UpdateVideoLoader();
    void HandleVideoEvents(platform::VideoPlayer& player, platform::VideoEventType type, int errorCode);
    void HandleVideoBuyClick();
    void HandleVideoCloseClick();
    // The buttons' handlers, attached while the screen is enabled; detaching clears every handler of both.
    void HookVideoButtons();
    void UnhookVideoButtons();
    // The overlay is up (it catches the screen's input).
    bool IsVideoAdShown() const;
    // The screen point (pixels) lies on the overlay's close control or its buy button while they can be
    // touched.
    bool PressesVideoControl(engine::Vec2 screenPoint) const;
    // The loader's text for a download progress of 0..1: the percentage rounded half to even.
    static std::string LoaderTextFor(float progress);

    // The component whose routines fetch the clip (the store screen).
    engine::Handle<engine::Component> host;
    // The overlay.
    engine::Handle<engine::CanvasGroup> VideoAdGroup;
    engine::Handle<engine::CanvasGroup> VideoCloseGroup;
    engine::Handle<engine::CanvasGroup> VideoLoaderGroup;
    engine::Handle<engine::Text> VideoLoaderText;
    engine::Handle<engine::CanvasGroup> VideoUIGroup;
    // The view that plays the clip on the overlay's picture.
    engine::Handle<platform::VideoView> VideoPlayer;
    engine::Handle<engine::Button> VideoBuyBtn;
    engine::Handle<engine::Button> VideoCloseBtn;
    engine::Handle<engine::Image> VideoFill;
    engine::Handle<engine::GameObject> VideoBlocker;

    // The clip's file in the data folder, and the deployment setting of its download address.
    static constexpr const char* videoFileName = "wobzel-plush-ad.mp4";
    static constexpr const char* videoURLSetting = "plush_video_url";
    // Seconds before the close control shows, then until the close button can be used.
    static constexpr float videoDelayTime = 10.0f;
    static constexpr float videoFillTime = 5.0f;
    // A download is given up after this many seconds without progress, or this many in all.
    static constexpr double videoStallSeconds = 15.0;
    static constexpr double videoDownloadSeconds = 60.0;
    // The running download, or none.
    std::optional<platform::HttpRequest> videoRequest;
    bool isVideoPlaying = false;
    float videoFillTimer = 0.0f;
    float videoDelayTimer = 0.0f;

private:
    // The show's step after the clip was fetched.
    void PlayVideoFile(const std::optional<std::filesystem::path>& path);
    static void ShowGroup(engine::CanvasGroup* group, bool state);
};
