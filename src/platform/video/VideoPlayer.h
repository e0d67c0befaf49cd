#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Texture;
} // namespace engine

namespace platform {

// What a video player reports to its listeners.
enum class VideoEventType {
    Prepared,        // the media is open and its first picture can be shown
    Started,         // playback began
    FinishedPlaying, // the last picture has been shown
    Error,           // the media could not be fetched, opened or decoded; playback stopped
};

// Why an Error event came (its error code).
enum class VideoErrorCode : int {
    None = 0,
    NotFound = 1,     // no file there, or the server had none
    Refused = 2,      // an address the player does not open (relative path, foreign host, odd name)
    TooLarge = 3,     // beyond the byte, picture-size or duration limits
    Unreadable = 4,   // not a video the player can decode, or cut short
    Network = 5,      // the download failed
    StorageFailed = 6 // the downloaded file could not be kept in the cache folder
};

// The name of an event type, as logged ("FinishedPlaying").
const char* VideoEventName(VideoEventType type);

// A video player for the theatre's screen: opens a file or an address, plays it with sound, and tells its
// listeners when it is prepared, started, finished or failed. Listeners are called from Update on the
// main thread, never from inside Open. Playback advances by the time given to Update, so headless runs
// (fixed game frames) reproduce. The picture is shown by whoever draws Frame(); Enlarged says whether
// that view fills the screen.
class VideoPlayer {
public:
    // Called with the player, the event and, for Error, a VideoErrorCode (0 otherwise).
    using Listener = std::function<void(VideoPlayer& player, VideoEventType type, int errorCode)>;

    VideoPlayer() = default;
    virtual ~VideoPlayer() = default;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;

    // Opens an absolute path or an address, replacing what was open; with autoPlay it starts as soon
    // as it is prepared.
    virtual void Open(const std::string& address, bool autoPlay) = 0;
    // Starts (or resumes) playback of the open media.
    virtual void Play() = 0;
    // Stops playback and lets go of the media; no event follows.
    virtual void Close() = 0;
    // Advances playback by `seconds` and delivers the events that came due.
    virtual void Update(double seconds) = 0;
    // True from the start of playback until it finished, failed or was closed.
    virtual bool IsPlaying() const = 0;
    // The current picture, or null before the first one.
    virtual std::shared_ptr<engine::Texture> Frame() const { return nullptr; }
    // The size in pixels the picture is shown at; a player may scale its pictures to it. 0 x 0: unknown.
    virtual void SetDisplaySize(int /*width*/, int /*height*/) {}
    // Seconds of the open media (0 when none or unknown), and the playback position.
    virtual double Duration() const { return 0.0; }
    virtual double Time() const { return 0.0; }

    // Listeners: AddListener returns a token for RemoveListener.
    int AddListener(Listener listener);
    void RemoveListener(int token);
    void RemoveAllListeners();
    int ListenerCount() const { return static_cast<int>(listeners.size()); }

    // Whether the view is enlarged to the whole screen (full screen) or at its normal size.
    void SetEnlarged(bool enlarged) { isEnlarged = enlarged; }
    bool IsEnlarged() const { return isEnlarged; }

protected:
    // Calls every listener present now (a listener may remove listeners while it runs).
    void Raise(VideoEventType type, int errorCode = 0);

private:
    struct Entry {
        int token = 0;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> listeners;
    int lastToken = 0;
    bool isEnlarged = false;
};

} // namespace platform
