#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One push message as the device hands it to the app.
struct PushMessage {
    // Who sent it (the sending player's uid for airstrikes).
    std::string from;
    // True when the player opened the app by tapping the message in the system tray.
    bool notificationOpened = false;
    // The message's data, texts in the order sent; none when the message carries no data.
    std::optional<std::vector<std::pair<std::string, std::string>>> data;
};

// Push messaging on this machine: one device token per install, kept in the data folder (never logged),
// and an inbox in the local backend's store (table push_inbox) that the backend's "sendFCM" fills. Once
// Start() subscribed the handlers, the rows for this token are delivered: those that waited while the app
// was closed as opened from the system tray, later ones as arriving in the running app. Token and message
// events go through one queue that keeps arrival order and is emptied on the main thread at Pump(); Post
// may be called from any thread.
class PushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;
    using TokenDone = std::function<void(const std::string& token, const std::string& error)>;

    // The file of the data folder that holds the token.
    static constexpr const char* TokenFile = "push-token.json";
    // Glyphs of a new token.
    static constexpr std::size_t TokenLength = 64;

    // Over the token file `tokenPath` (empty keeps the token in memory only).
    explicit PushMessaging(std::string tokenPath);
    virtual ~PushMessaging();
    PushMessaging(const PushMessaging&) = delete;
    PushMessaging& operator=(const PushMessaging&) = delete;

    // The push messaging of a data folder.
    static std::unique_ptr<PushMessaging> InFolder(const std::string& dataFolder);
    // The installed one (an in-memory one when none was installed).
    static PushMessaging& Get();
    // Installs one (nullptr restores the default). Returns the previous one.
    static std::unique_ptr<PushMessaging> Install(std::unique_ptr<PushMessaging> messaging);

    // Subscribes the handlers (replacing earlier ones) and takes the messages that waited for this token.
    void Start(TokenHandler onToken, MessageHandler onMessage);
    // Drops the handlers; messages stay in the inbox.
    void Stop();
    bool Started() const { return started; }
    // Asks for this device's token; the answer comes at a later Pump().
    void GetToken(TokenDone done);

    // Queues a message or a token event for the main thread (any thread).
    void Post(PushMessage message);
    void PostToken(std::string token);

    // Main thread, every frame: takes the inbox's new rows and delivers the queued events in order.
    void Pump();

    // The data of an inbox row: a JSON object whose text members are kept in order (others are dropped);
    // none for anything that is not an object.
    static std::optional<std::vector<std::pair<std::string, std::string>>> DecodeData(
        const std::string& text);

protected:
    // The token request's outcome: the token, or the empty text and an error. Tests override it.
    virtual std::pair<std::string, std::string> RequestToken();
    // This install's token, made and kept on first use; empty when none can be made.
    const std::string& Token();

private:
    struct Queued {
        std::optional<PushMessage> message;
        std::string token;
    };
    // Moves the inbox rows for this token into the queue.
    void TakeInbox(bool openedFromTray);

    std::string tokenPath;
    std::optional<std::string> token;
    bool started = false;
    TokenHandler tokenHandler;
    MessageHandler messageHandler;
    std::vector<TokenDone> tokenAsks;
    std::mutex queueMutex;
    std::deque<Queued> queue;
};

} // namespace platform
