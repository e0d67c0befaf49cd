#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "platform/LocalBackend.h"

namespace platform {

// One push message as the device hands it to the app.
struct PushMessage {
    // Who sent it (the sending player's uid for airstrikes).
    std::string from;
    // True when the player opened the app by tapping the message in the system tray.
    bool notificationOpened = false;
    // The message's data, texts in the order sent; none when the message carries no data.
    std::optional<std::vector<std::pair<std::string, std::string>>> data;
    // True for no message at all but the gift that earlier app runs took from the inbox and the player
    // has not collected yet; its data holds only "starpayload" and "hatpayload".
    bool kept = false;
};

// Push messaging on this machine: one device token per install, kept in the data folder (never logged),
// and an inbox in the local backend's store (table push_inbox) that the backend's "sendFCM" fills. Once
// Start() subscribed the handlers, the rows for this token are delivered: those that waited while the app
// was closed as opened from the system tray, later ones as arriving in the running app. Token and message
// events go through one queue that keeps arrival order and is emptied on the main thread at Pump(); Post
// may be called from any thread.
//
// Gifts ("starpayload", "hatpayload") survive the end of the app: taking a row keeps its gift in the
// store (LocalBackend::TakePushMessages) until CollectGift empties it, and the next Start() hands what is
// still kept to the message handler first, as one message marked `kept`. A collection leaves a receipt
// in the cloud save's local store, written with the collected stars or hat, so a kill between the two
// stores' writes never hands the same gift out twice.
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

    // Subscribes the handlers (replacing earlier ones), queues the gift kept from earlier app runs and
    // takes the messages that waited for this token.
    void Start(TokenHandler onToken, MessageHandler onMessage);
    // Drops the handlers (and the hold); messages stay in the inbox.
    void Stop();
    // Queued events wait (and new inbox rows stay in the inbox) while `hold` answers true, e.g. until the
    // service that plays a message's sound is up. Empty delivers at every Pump().
    void HoldDeliveryWhile(std::function<bool()> hold);
    bool Started() const { return started; }
    // Asks for this device's token; the answer comes at a later Pump().
    void GetToken(TokenDone done);

    // Queues a message or a token event for the main thread (any thread).
    void Post(PushMessage message);
    void PostToken(std::string token);

    // Main thread, every frame: takes the inbox's new rows and delivers the queued events in order.
    void Pump();

    // The gift's part, collected by the player, is emptied in the store: first a receipt naming the kept
    // gift goes into the cloud save's local store together with the values changed before this call (the
    // stars or hat just granted), then the store's part is emptied and the receipt dropped.
    void CollectGift(PushGiftPart part);

    // The data of an inbox row: a JSON object whose text members are kept in order, numbers as their
    // JSON text ({"starpayload": 500} reads as "500"); members of other kinds are dropped, their keys
    // listed in `dropped`. None for anything that is not an object.
    static std::optional<std::vector<std::pair<std::string, std::string>>> DecodeData(
        const std::string& text, std::vector<std::string>* dropped = nullptr);
    // Message data as a JSON object (a key sent twice keeps its later value).
    static engine::JsonValue DataObject(const std::vector<std::pair<std::string, std::string>>& data);
    // The first key of `data`, in its order, whose lower-case form is `wanted`.
    static std::optional<std::string> FindPayloadKey(const engine::JsonValue& data,
                                                     const std::string& wanted);
    // A star payload: a number, or a text read as a decimal number, cut to its integer part and held
    // within the range of a signed 32-bit count. None when it reads as no finite number.
    static std::optional<std::int32_t> ReadStars(const engine::JsonValue& value);
    // The gift of message data: its positive stars and its non-empty text hat.
    static BackendPushGift GiftOf(const engine::JsonValue& data);

    // The payload keys, in lower case.
    static constexpr const char* StarPayloadKey = "starpayload";
    static constexpr const char* HatPayloadKey = "hatpayload";
    // The cloud save note of a collection of `part` under way: this token and the kept gift's version.
    static std::string ReceiptNoteOf(PushGiftPart part);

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
    // Finishes a collection that a kill cut short, then queues what the store still keeps.
    void QueueKeptGift();

    std::string tokenPath;
    std::optional<std::string> token;
    bool started = false;
    TokenHandler tokenHandler;
    MessageHandler messageHandler;
    std::function<bool()> hold;
    std::vector<TokenDone> tokenAsks;
    std::mutex queueMutex;
    std::deque<Queued> queue;
};

} // namespace platform
