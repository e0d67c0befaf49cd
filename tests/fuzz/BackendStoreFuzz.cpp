// The local backend over whatever lies in its data-folder files: the sign-in file, the push token file and
// the store (documents, remote values, push inbox, link paths), read the way the game reads them. A
// signed-in user is a valid uid, remote numbers are finite, the inbox hands each waiting row out once
// and a claimed link path stays taken. The store lies in memory (MemoryFiles), the two small files in
// the scratch folder.

#include <cmath>
#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "SqliteRows.h"
#include "online/FirebaseManager.h"
#include "platform/BackendRemoteConfig.h"
#include "platform/LocalBackend.h"
#include "platform/PushMessaging.h"
#include "platform/RemoteConfig.h"

namespace {

// Inbox rows whose token is "own" are for this install, so that the fuzzer need not guess its token.
void AddressInbox(const std::filesystem::path& file, const std::string& token)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* update = nullptr;
        if (sqlite3_prepare_v2(db, "UPDATE push_inbox SET token = ?1 WHERE token = 'own'", -1, &update,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(update, 1, token.data(), static_cast<int>(token.size()), SQLITE_TRANSIENT);
            sqlite3_step(update);
        }
        sqlite3_finalize(update);
    }
    sqlite3_close(db);
}

void Pump(platform::LocalBackend& backend, platform::PushMessaging& messaging)
{
    for (int i = 0; i < 3; ++i) {
        backend.Pump();
        messaging.Pump();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    (void)fuzz::MemoryFiles::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::SqliteHeap::LeakCheck leaks;
    // The sign-in file, the token file, then the store (the last part keeps its zero bytes).
    const std::vector<std::string> parts = fuzz::Parts(data, size, 3);
    const fuzz::ScratchFolder& folder = fuzz::Scratch();
    folder.Clear();
    fuzz::MemoryFiles::Get().Clear();
    if (!parts[0].empty()) {
        folder.Write("backend-user.json", parts[0]);
    }
    if (!parts[1].empty()) {
        folder.Write(platform::PushMessaging::TokenFile, parts[1]);
    }

    std::unique_ptr<platform::PushMessaging> messaging =
        platform::PushMessaging::InFolder(folder.Path().string());
    std::string token;
    messaging->GetToken([&token](const std::string& answer, const std::string&) { token = answer; });
    messaging->Pump();

    const std::filesystem::path store = folder.Path() / "backend.sqlite";
    fuzz::WriteSqliteStore(store,
                           {{"documents", "path PRIMARY KEY, fields"},
                            {"remote_config", "key PRIMARY KEY, value"},
                            {"push_inbox", "token, sender, data"},
                            {"links", "path PRIMARY KEY"},
                            {"push_gifts", "token PRIMARY KEY, stars, hat, version"}},
                           parts[2]);
    if (!token.empty() && fuzz::MemoryFiles::Get().Exists(store.string())) {
        AddressInbox(store, token);
    }

    platform::LocalBackend::Install(platform::LocalBackend::Open(folder.Path().string(), ""));
    platform::LocalBackend& backend = platform::LocalBackend::Get();
    const std::optional<std::string> uid = backend.CurrentUserId();
    if (uid && !platform::LocalBackend::IsValidUid(*uid)) {
        std::abort();
    }
    const std::string own = uid.value_or("fuzzUser");

    backend.CheckDependencies([](const platform::LocalBackend::DependencyStatus&) {});
    backend.SetRemoteDefaults({{"featured_idle_time", "5"}, {"sweepstakes_active", "false"}});
    backend.FetchRemoteConfig(0, [](bool) {});
    backend.ActivateRemoteConfig([](bool) {});
    for (const platform::BackendPath& path :
         {platform::BackendPath{"users", own}, platform::BackendPath{"users", own, "data", "notifications"},
          platform::BackendPath{"users", own, "data", "friends"}, platform::BackendPath{"marketing", own},
          platform::BackendPath{"sweepstakes", own}}) {
        backend.GetDocument(path,
                            [](const std::optional<platform::BackendDocument>& document, const std::string&) {
                                if (document && !document->fields->is_object()) {
                                    std::abort();
                                }
                            });
        backend.Listen(path, [](const platform::BackendDocument& snapshot) {
            if (!snapshot.fields->is_object()) {
                std::abort();
            }
        });
    }
    std::size_t delivered = 0;
    messaging->Start([](const std::string&) {}, [&delivered](const platform::PushMessage&) { ++delivered; });
    Pump(backend, *messaging);

    // A write of the player's own profile, and what the listeners see of it.
    platform::BackendBatch batch;
    batch.Merge({"users", own}, engine::JsonValue{{"Display Name", "Fuzz"}});
    backend.Commit(batch, [](const std::string&) {});
    Pump(backend, *messaging);

    // Remote values as the game reads them.
    std::unique_ptr<platform::RemoteConfig> previous =
        platform::RemoteConfig::Install(std::make_unique<platform::BackendRemoteConfig>());
    std::vector<std::string> keys = backend.RemoteKeys();
    keys.resize(std::min<std::size_t>(keys.size(), 16));
    keys.push_back("featured_idle_time");
    for (const std::string& key : keys) {
        if (!std::isfinite(FirebaseManager::GetRemoteNumber(key, 5.0))) {
            std::abort();
        }
        (void)FirebaseManager::GetRemoteBool(key);
        (void)FirebaseManager::GetRemoteJSON(key);
    }
    platform::RemoteConfig::Install(std::move(previous));

    // The inbox gave its rows once.
    std::string error;
    std::optional<std::vector<platform::BackendPushMessage>> again = backend.TakePushMessages(token, error);
    if (again && !again->empty()) {
        std::abort();
    }
    // A kept gift, whatever the rows held, is never a negative count.
    std::optional<platform::BackendPushGift> kept = backend.PushGift(token, error);
    if (kept && kept->stars < 0) {
        std::abort();
    }
    // A path claimed once is taken afterwards.
    const std::string link = "invite/" + own;
    if (backend.ClaimLinkPath(link, error) && backend.ClaimLinkPath(link, error).value_or(false)) {
        std::abort();
    }
    messaging.reset();
    platform::LocalBackend::Install(nullptr);
    return 0;
}
