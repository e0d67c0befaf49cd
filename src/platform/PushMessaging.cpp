#include "platform/PushMessaging.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/base/Guarded.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/LocalBackend.h"

namespace platform {

namespace {

constexpr const char* tokenGlyphs = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Longest inbox data text read, in bytes; the three passed keys fit many times over.
constexpr std::size_t maxDataBytes = 64 * 1024;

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
        for (int i = 0; i < 10 && token.size() < PushMessaging::TokenLength; ++i, bits >>= 6) {
            unsigned glyph = static_cast<unsigned>(bits & 63u);
            if (glyph < 62) {
                token += tokenGlyphs[glyph];
            }
        }
    }
    return token;
}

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
        messaging = std::make_unique<PushMessaging>("");
    }
    return *messaging;
}

std::unique_ptr<PushMessaging> PushMessaging::Install(std::unique_ptr<PushMessaging> messaging)
{
    std::unique_ptr<PushMessaging> previous = std::move(Installed());
    Installed() = std::move(messaging);
    return previous;
}

const std::string& PushMessaging::Token()
{
    if (token) {
        return *token;
    }
    if (!tokenPath.empty()) {
        std::ifstream in(tokenPath, std::ios::binary);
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
    token = NewToken();
    if (tokenPath.empty()) {
        return *token;
    }
    std::string temp = tokenPath + ".tmp";
    bool written = false;
    {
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
    // What waited while the app was closed was opened from the tray.
    TakeInbox(true);
}

void PushMessaging::Stop()
{
    started = false;
    tokenHandler = nullptr;
    messageHandler = nullptr;
}

void PushMessaging::GetToken(TokenDone done)
{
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
    queue.push_back({std::nullopt, std::move(newToken)});
}

std::optional<std::vector<std::pair<std::string, std::string>>> PushMessaging::DecodeData(
    const std::string& text)
{
    if (text.size() > maxDataBytes) {
        return std::nullopt;
    }
    std::optional<engine::JsonValue> parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        return std::nullopt;
    }
    std::vector<std::pair<std::string, std::string>> data;
    for (const auto& [key, value] : parsed->items()) {
        if (value.is_string()) {
            data.emplace_back(key, value.get<std::string>());
        }
    }
    return data;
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
    std::optional<std::vector<BackendPushMessage>> rows = backend->TakePushMessages(own, error);
    if (!rows) {
        engine::Log::Warning("Push: the inbox cannot be read: " + error);
        return;
    }
    for (BackendPushMessage& row : *rows) {
        PushMessage message;
        message.from = std::move(row.sender);
        message.notificationOpened = openedFromTray;
        message.data = DecodeData(row.data);
        if (!message.data) {
            engine::Log::Warning("Push: a message from " + message.from + " has unreadable data");
        } else if (message.data->empty()) {
            message.data.reset();
        }
        Post(std::move(message));
    }
}

void PushMessaging::Pump()
{
    std::vector<TokenDone> asks = std::move(tokenAsks);
    tokenAsks.clear();
    for (TokenDone& done : asks) {
        std::pair<std::string, std::string> answer = RequestToken();
        engine::RunGuarded("A push token answer", [&] { done(answer.first, answer.second); });
    }
    if (!started) {
        return;
    }
    TakeInbox(false);
    std::deque<Queued> due;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        due.swap(queue);
    }
    for (Queued& item : due) {
        if (item.message) {
            if (messageHandler) {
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
