/*
 * Delivers push messages and token events to the game's handlers on the main thread. Inbox rows of
 * the local backend, a gift kept from an earlier run and events posted by other threads meet in
 * one mutex-guarded queue, which Pump() empties in order once Start() has set the handlers. The
 * device token is loaded or made on first use and selects the rows and gifts that belong to this
 * install. Gifts live in the backend's store, while the receipts that track their collection live
 * in the cloud save, so the order of writes between the two matters.
 */
#include "platform/PushMessaging.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/base/Guarded.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "engine/base/Random.h"
#include "platform/LocalBackend.h"
#include "platform/cloud_save/CloudSave.h"

namespace platform {

namespace {

constexpr const char* tokenGlyphs = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Longest inbox data text read, in bytes; the three passed keys fit many times over.
constexpr std::size_t maxDataBytes = 64 * 1024;

// Get() and Install() share this one slot. Being a function-local static, it is built on first
// use, whatever the order in which other statics are initialized.
std::unique_ptr<PushMessaging>& Installed()
{
    static std::unique_ptr<PushMessaging> messaging;
    return messaging;
}

std::string NewToken()
{
    std::string token;
    while (token.size() < PushMessaging::TokenLength) {
        std::uint64_t bits = engine::OsRandomBits();
        // Each 64-bit draw yields up to ten 6-bit glyph numbers. The values 62 and 63 have no
        // glyph and are skipped instead of wrapped round, which keeps all 62 glyphs equally
        // likely. For example, 27 gives 'B', while 63 adds nothing and the next six bits are
        // tried.
        for (int i = 0; i < 10 && token.size() < PushMessaging::TokenLength; ++i, bits >>= 6) {
            unsigned glyph = static_cast<unsigned>(bits & 63u);
            if (glyph < 62) {
                token += tokenGlyphs[glyph];
            }
        }
    }
    return token;
}

// Accepts just the shape NewToken() produces: the exact length and ASCII letters or digits. The
// ranges are spelled out so that the locale has no say in it.
bool IsToken(const std::string& text)
{
    if (text.size() != PushMessaging::TokenLength) {
        return false;
    }
    for (char c : text) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        }
    }
    return true;
}

} // namespace

PushMessaging::PushMessaging(std::string path) : tokenPath(std::move(path)) {}

PushMessaging::~PushMessaging() = default;

std::unique_ptr<PushMessaging> PushMessaging::InFolder(const std::string& dataFolder)
{
    return std::make_unique<PushMessaging>((std::filesystem::path(dataFolder) / TokenFile).string());
}

PushMessaging& PushMessaging::Get()
{
    std::unique_ptr<PushMessaging>& messaging = Installed();
    if (!messaging) {
        // The default goes into the slot itself, so later calls return the same object and its
        // token stays the same for the run.
        messaging = std::make_unique<PushMessaging>("");
    }
    return *messaging;
}

std::unique_ptr<PushMessaging> PushMessaging::Install(std::unique_ptr<PushMessaging> messaging)
{
    // The old object is handed to the caller instead of being destroyed here, so references
    // obtained from Get() stay valid for as long as the caller keeps it.
    std::unique_ptr<PushMessaging> previous = std::move(Installed());
    Installed() = std::move(messaging);
    return previous;
}

// Looks in memory, then in the file, then makes a new token. After the first call the answer comes
// from memory, so the file is not read again by this object.
const std::string& PushMessaging::Token()
{
    if (token) {
        return *token;
    }
    if (!tokenPath.empty()) {
        std::ifstream in(tokenPath, std::ios::binary);
        // A file that cannot be opened, as on a first run, leads to a new token without a warning.
        // One that opens but holds no well-formed token is reported and then replaced.
        if (in) {
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::optional<engine::JsonValue> record = engine::ParseJson(text);
            std::string saved = record ? engine::JsonReader(*record)["token"].AsString() : std::string();
            if (IsToken(saved)) {
                token = saved;
                return *token;
            }
            engine::Log::Warning("Push: the token file " + tokenPath + " is unreadable; a new token is made");
        }
    }
    // The token is set before the file is written, so a failed write still leaves one that works
    // for this run; the next run then has no saved copy of it to load.
    token = NewToken();
    if (tokenPath.empty()) {
        return *token;
    }
    // Writing beside the real file and renaming over it means that a write cut short leaves the
    // previous token file as it was.
    std::string temp = tokenPath + ".tmp";
    bool written = false;
    {
        // The inner scope closes the stream before the rename below moves the file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << engine::DumpJson(engine::JsonValue{{"token", *token}});
        written = static_cast<bool>(out);
    }
    std::error_code error;
    if (written) {
        std::filesystem::rename(temp, tokenPath, error);
    }
    if (!written || error) {
        engine::Log::Warning("Push: the token file " + tokenPath + " cannot be written");
    }
    return *token;
}

std::pair<std::string, std::string> PushMessaging::RequestToken()
{
    return {Token(), ""};
}

void PushMessaging::Start(TokenHandler onToken, MessageHandler onMessage)
{
    tokenHandler = std::move(onToken);
    messageHandler = std::move(onMessage);
    started = true;
    // This must come before TakeInbox(). Taking a row keeps its gift in the store, so with the
    // order reversed a waiting row of 500 stars would be queued twice: as its own message and as
    // part of the kept gift.
    QueueKeptGift();
    // What waited while the app was closed was opened from the tray.
    TakeInbox(true);
}

// The queue and the unanswered token requests are left alone. Queued events wait for the next
// Start(), and token requests are still answered by Pump().
void PushMessaging::Stop()
{
    started = false;
    tokenHandler = nullptr;
    messageHandler = nullptr;
    hold = nullptr;
}

void PushMessaging::HoldDeliveryWhile(std::function<bool()> holdWhile)
{
    hold = std::move(holdWhile);
}

void PushMessaging::GetToken(TokenDone done)
{
    // This list has no lock, unlike the queue, so GetToken() belongs on the thread that runs
    // Pump().
    tokenAsks.push_back(std::move(done));
}

void PushMessaging::Post(PushMessage message)
{
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back({std::move(message), {}});
}

void PushMessaging::PostToken(std::string newToken)
{
    std::lock_guard<std::mutex> lock(queueMutex);
    // An entry without a message is what marks a token event; Pump() tells the two kinds apart by
    // that alone.
    queue.push_back({std::nullopt, std::move(newToken)});
}

std::optional<std::vector<std::pair<std::string, std::string>>> PushMessaging::DecodeData(
    const std::string& text, std::vector<std::string>* dropped)
{
    // The size is checked before parsing, so an oversized text costs no parse.
    if (text.size() > maxDataBytes) {
        return std::nullopt;
    }
    std::optional<engine::JsonValue> parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    // For example, {"starpayload": 500, "hatpayload": "cap", "x": true} gives the pairs
    // starpayload/"500" and hatpayload/"cap" and reports "x" as dropped. An object with no usable
    // member gives an empty list, which is a different answer from none.
    std::vector<std::pair<std::string, std::string>> data;
    for (const auto& [key, value] : parsed->items()) {
        if (value.is_string()) {
            data.emplace_back(key, value.get<std::string>());
        } else if (value.is_number()) {
            // Senders outside the game write a star count as a JSON number as often as a text.
            data.emplace_back(key, value.dump());
        } else if (dropped) {
            dropped->push_back(key);
        }
    }
    return data;
}

engine::JsonValue PushMessaging::DataObject(const std::vector<std::pair<std::string, std::string>>& data)
{
    // Starting from an explicit object makes empty data come out as {} instead of null, so callers
    // can rely on getting an object.
    engine::JsonValue object = engine::JsonValue::object();
    for (const auto& [key, value] : data) {
        object[key] = value;
    }
    return object;
}

std::optional<std::string> PushMessaging::FindPayloadKey(const engine::JsonValue& data,
                                                         const std::string& wanted)
{
    // Only ASCII capitals are lowered, and `wanted` has to be in lower case already. The key is
    // returned as the sender spelled it, so that the caller can index `data` with it.
    for (const auto& entry : data.items()) {
        std::string lower = entry.key();
        for (char& c : lower) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        if (lower == wanted) {
            return entry.key();
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> PushMessaging::ReadStars(const engine::JsonValue& value)
{
    double number = 0.0;
    if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        const std::string text = value.get<std::string>();
        std::size_t begin = text.find_first_not_of(" \t\r\n");
        std::size_t end = text.find_last_not_of(" \t\r\n");
        if (begin == std::string::npos) {
            return std::nullopt;
        }
        // The whole trimmed text has to be a number: " +12.9 " reads as 12.9, while "12 stars"
        // stops early at the space and gives none. The plus sign is stepped over because
        // std::from_chars does not accept one.
        const char* first = text.data() + begin;
        const char* last = text.data() + end + 1;
        if (*first == '+') {
            ++first;
        }
        auto [ptr, ec] = std::from_chars(first, last, number);
        if (ec != std::errc() || ptr != last) {
            return std::nullopt;
        }
    } else {
        return std::nullopt;
    }
    // std::from_chars also reads "inf" and "nan", which are refused here.
    if (!std::isfinite(number)) {
        return std::nullopt;
    }
    // Clamping has to precede the cast, since converting a double outside the target's range is
    // undefined. So 12.9 gives 12, and 3000000000 gives 2147483647.
    number = std::trunc(number);
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(std::clamp(number, low, high));
}

BackendPushGift PushMessaging::GiftOf(const engine::JsonValue& data)
{
    BackendPushGift gift;
    if (!data.is_object()) {
        return gift;
    }
    if (std::optional<std::string> key = FindPayloadKey(data, StarPayloadKey)) {
        // The key was just found in `data`, which matters because operator[] on a const JSON
        // object requires the key to exist. Zero, negative and unreadable counts all become 0,
        // meaning no stars.
        std::optional<std::int32_t> stars = ReadStars(data[*key]);
        gift.stars = stars && *stars > 0 ? *stars : 0;
    }
    if (std::optional<std::string> key = FindPayloadKey(data, HatPayloadKey)) {
        const engine::JsonValue& hat = data[*key];
        gift.hat = hat.is_string() ? hat.get<std::string>() : std::string();
    }
    return gift;
}

void PushMessaging::TakeInbox(bool openedFromTray)
{
    LocalBackend* backend = LocalBackend::Current();
    if (!backend) {
        return;
    }
    const std::string& own = Token();
    if (own.empty()) {
        return;
    }
    std::string error;
    // The backend gets this function to read a row's gift. It goes through the same DecodeData()
    // as the message built below, so both see the same pairs; unreadable data counts as an empty
    // gift.
    auto giftOf = [](const std::string& text) {
        std::optional<std::vector<std::pair<std::string, std::string>>> data = DecodeData(text);
        return data ? GiftOf(DataObject(*data)) : BackendPushGift{};
    };
    std::optional<std::vector<BackendPushMessage>> rows = backend->TakePushMessages(own, error, giftOf);
    if (!rows) {
        engine::Log::Warning("Push: the inbox cannot be read: " + engine::LogQuote(error));
        return;
    }
    for (BackendPushMessage& row : *rows) {
        PushMessage message;
        message.from = std::move(row.sender);
        message.notificationOpened = openedFromTray;
        std::vector<std::string> dropped;
        message.data = DecodeData(row.data, &dropped);
        if (!message.data) {
            // Said in full (within the log's cap), so a gift that cannot be read is never lost unseen.
            engine::Log::Warning("Push: a message from " + engine::LogQuote(message.from) +
                                 " has unreadable data: " + engine::LogQuote(row.data));
        } else if (message.data->empty()) {
            // An object such as {} or {"x": true} leaves no pairs, and its message is passed on as
            // one without data. Handlers therefore need not tell an empty list from none for inbox
            // rows.
            message.data.reset();
        }
        for (const std::string& key : dropped) {
            engine::Log::Warning("Push: a message from " + engine::LogQuote(message.from) + " carries \"" +
                                 engine::LogQuote(key) + "\" as neither a text nor a number; it is ignored");
        }
        Post(std::move(message));
    }
}

void PushMessaging::QueueKeptGift()
{
    LocalBackend* backend = LocalBackend::Current();
    const std::string& own = Token();
    if (!backend || own.empty()) {
        return;
    }
    std::string error;
    // A receipt still in the cloud save means its collection reached the player's save but maybe not
    // the store: the store's part is emptied now, unless a newer gift has replaced it since.
    CloudSave& save = CloudSave::Get();
    // Stars and hat have separate receipts, because each can be collected without the other.
    for (PushGiftPart part : {PushGiftPart::Stars, PushGiftPart::Hat}) {
        const std::string receipt = save.Note(ReceiptNoteOf(part));
        if (receipt.empty()) {
            continue;
        }
        std::istringstream fields(receipt);
        std::string token;
        // The receipt is the token, a space and the version, as CollectGift() writes it. If
        // nothing follows the token, the version stays at -1 and the store is not touched.
        std::int64_t version = -1;
        fields >> token >> version;
        // A receipt of another token or without a version is just dropped. When clearing fails,
        // the receipt stays and the return skips queuing, because the gift still in the store has
        // already been granted.
        if (token == own && version >= 0 && !backend->ClearPushGift(own, part, version, error)) {
            engine::Log::Warning("Push: a collected gift cannot be cleared: " + engine::LogQuote(error));
            return;
        }
        save.SetNote(ReceiptNoteOf(part), "");
    }
    std::optional<BackendPushGift> kept = backend->PushGift(own, error);
    if (!kept) {
        engine::Log::Warning("Push: the kept gift cannot be read: " + engine::LogQuote(error));
        return;
    }
    if (kept->Empty()) {
        return;
    }
    PushMessage message;
    message.kept = true;
    message.notificationOpened = true;
    // The gift is packed under the usual payload keys, with the stars as text, so a handler can
    // read it like any other message.
    message.data.emplace();
    if (kept->stars > 0) {
        message.data->emplace_back(StarPayloadKey, std::to_string(kept->stars));
    }
    if (!kept->hat.empty()) {
        message.data->emplace_back(HatPayloadKey, kept->hat);
    }
    Post(std::move(message));
}

// The caller must have put the grant into the cloud save before this call, since the Flush() below
// has to write grant and receipt together. A kill before it leaves the gift in the store with no
// grant saved. A kill after it leaves a receipt, from which QueueKeptGift() finishes the clearing.
void PushMessaging::CollectGift(PushGiftPart part)
{
    LocalBackend* backend = LocalBackend::Current();
    const std::string& own = Token();
    if (!backend || own.empty()) {
        return;
    }
    std::string error;
    // The gift is read afresh for its version, which ties both the receipt and the clearing to the
    // gift as it stands now.
    std::optional<BackendPushGift> kept = backend->PushGift(own, error);
    if (!kept) {
        engine::Log::Warning("Push: the kept gift cannot be read: " + engine::LogQuote(error));
        return;
    }
    // With nothing kept of this part, no receipt is written and no flush happens.
    if (part == PushGiftPart::Stars ? kept->stars <= 0 : kept->hat.empty()) {
        return;
    }
    CloudSave& save = CloudSave::Get();
    save.SetNote(ReceiptNoteOf(part), own + " " + std::to_string(kept->version));
    if (!save.Flush()) {
        // The grant has not reached the disk: the store keeps the gift, and the receipt (written with the
        // grant whenever that succeeds) empties it at the next start.
        engine::Log::Warning("Push: the collected gift is not saved yet; it stays kept until it is");
        return;
    }
    if (!backend->ClearPushGift(own, part, kept->version, error)) {
        engine::Log::Warning("Push: a collected gift cannot be cleared: " + engine::LogQuote(error));
        // The receipt is left in place on purpose: the next Start() tries the clearing again.
        return;
    }
    // The receipt goes last. Dropped before the store was emptied, it could not stop a kill in
    // between from offering the gift again.
    save.SetNote(ReceiptNoteOf(part), "");
}

std::string PushMessaging::ReceiptNoteOf(PushGiftPart part)
{
    // Receipts are looked up by these names in later runs, so renaming one would orphan a receipt
    // already saved.
    return part == PushGiftPart::Stars ? "push_gift_receipt.stars" : "push_gift_receipt.hat";
}

void PushMessaging::Pump()
{
    // The list is moved out first, so a callback that calls GetToken() again does not disturb this
    // loop; its request is answered at the next Pump(). Requests are answered even before Start()
    // or during a hold.
    std::vector<TokenDone> asks = std::move(tokenAsks);
    tokenAsks.clear();
    for (TokenDone& done : asks) {
        std::pair<std::string, std::string> answer = RequestToken();
        engine::RunGuarded("A push token answer", [&] { done(answer.first, answer.second); });
    }
    if (!started || (hold && hold())) {
        return;
    }
    TakeInbox(false);
    std::deque<Queued> due;
    {
        // The lock covers the swap alone. Handlers run without it, so they may call Post() without
        // a deadlock, and what they post is delivered at the next Pump().
        std::lock_guard<std::mutex> lock(queueMutex);
        due.swap(queue);
    }
    for (Queued& item : due) {
        if (item.message) {
            if (messageHandler) {
                // The handler is copied because it may call Stop() or Start(), which would
                // otherwise replace the function while it runs. For the same reason the member is
                // tested again for each event.
                MessageHandler handler = messageHandler;
                engine::RunGuarded("A push message handler", [&] { handler(*item.message); });
            }
        } else if (tokenHandler) {
            TokenHandler handler = tokenHandler;
            engine::RunGuarded("A push token handler", [&] { handler(item.token); });
        }
    }
}

} // namespace platform
