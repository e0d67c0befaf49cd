#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Json.h"
#include "platform/RemoteConfig.h"

namespace platform {

class SqliteConnection;

// A document's address: collection, document, collection, document ... (an even count of segments).
using BackendPath = std::vector<std::string>;

// One read of a document: whether it exists and its fields (an empty object when it does not).
struct BackendDocument {
    std::string path;
    bool exists = false;
    engine::JsonBox fields;
};

// One write of a batch.
struct BackendWrite {
    enum class Kind {
        Set,
        Merge,
        // Merges each member's map into the document's existing map entry of that name only: members the
        // document lacks, and a document that does not exist, are left alone.
        MergeExisting,
        Delete
    };
    Kind kind = Kind::Set;
    BackendPath path;
    engine::JsonBox fields;
};

// Writes committed together, all or nothing.
struct BackendBatch {
    std::vector<BackendWrite> writes;
    void Set(BackendPath path, engine::JsonValue fields);
    void Merge(BackendPath path, engine::JsonValue fields);
    void MergeExisting(BackendPath path, engine::JsonValue fields);
    void Delete(BackendPath path);
};

// One push message waiting in the backend's inbox for a device token.
struct BackendPushMessage {
    std::string sender;
    // The message's data: a JSON object of texts, as stored.
    std::string data;
};

// The gifts that push messages brought one token and that were not collected yet: stars (summed over the
// messages) and a hat (the latest). `version` grows with every change of the row, so a collection can
// tell whether the gift it emptied is still the one stored.
struct BackendPushGift {
    std::int32_t stars = 0;
    // The hat id as sent; empty when none waits.
    std::string hat;
    std::int64_t version = 0;

    bool Empty() const { return stars <= 0 && hat.empty(); }
};

// The two kinds of a push gift, collected one at a time.
enum class PushGiftPart {
    Stars,
    Hat
};

// The hosted app backend on this machine: anonymous sign-in, documents with live listeners, callable
// functions and the remote configuration. Documents live in one SQLite file, table documents(path,
// fields), with the segments joined by "/" and the fields as JSON (BackendFields); several data folders
// (players) may share that file, and writes of another process reach the listeners within frames. The
// remote configuration's server values are the rows of table remote_config(key, value). The signed-in
// user is kept in a file of the data folder, so it persists between app runs and is per data folder.
//
// Every result arrives at a later Pump() (the platform pump), in the order the operations were made,
// never inside the starting call. Segments, keys and values are bound as SQL parameters. A top-level
// document id must be a uid (1 to 128 of [A-Za-z0-9]) or the operation fails; a write policy decides
// which signed-in user may write where. Main thread only; nothing here throws.
class LocalBackend {
public:
    // The deployment setting naming a store file shared by several data folders.
    static constexpr const char* BackendStoreSetting = "backend_store";
    // Outcome of the dependency check.
    struct DependencyStatus {
        bool available = false;
        // "Available", or why not ("UnavailableOther: <reason>").
        std::string status;
    };
    // Completion of an operation: the empty text on success, else the error's text.
    using Done = std::function<void(const std::string& error)>;
    using GetDone =
        std::function<void(const std::optional<BackendDocument>& document, const std::string& error)>;
    using Listener = std::function<void(const BackendDocument& snapshot)>;
    using Function = std::function<std::optional<engine::JsonValue>(const engine::JsonValue& argument,
                                                                    std::string& error)>;
    using FunctionDone =
        std::function<void(const std::optional<engine::JsonValue>& result, const std::string& error)>;
    // Decides whether `uid` (empty when nobody is signed in) may make `write` to a document that now holds
    // `current`; `ownerExists` tells whether the player whose uid the path names has a profile
    // ("users"/uid; always true for `uid`'s own paths). Both are read inside the write's transaction.
    using WritePolicy = std::function<bool(const std::string& uid, const BackendWrite& write,
                                           const BackendDocument& current, bool ownerExists)>;
    // The callable function that hands airstrikes to the push inbox.
    static constexpr const char* SendPushFunction = "sendFCM";
    // Most tokens one "sendFCM" call may address.
    static constexpr std::size_t MaxPushTokens = 500;

    // Over the store file `storePath` (":memory:" keeps a private store in memory) and the sign-in file
    // `userPath` (empty keeps the signed-in user in memory only).
    LocalBackend(std::string storePath, std::string userPath);
    virtual ~LocalBackend();
    LocalBackend(const LocalBackend&) = delete;
    LocalBackend& operator=(const LocalBackend&) = delete;

    // The backend of a data folder: the store is the setting `storeSetting` when it names a file, else
    // "backend.sqlite" in the folder; the signed-in user is kept in "backend-user.json" there.
    static std::unique_ptr<LocalBackend> Open(const std::string& dataFolder, const std::string& storeSetting);
    // The installed backend (an in-memory one when none was installed).
    static LocalBackend& Get();
    // The installed backend without making one; nullptr when none is installed.
    static LocalBackend* Current();
    // Installs a backend (nullptr restores the default). Returns the previous one.
    static std::unique_ptr<LocalBackend> Install(std::unique_ptr<LocalBackend> backend);

    // Opens the store and makes its tables; reports whether the backend can be used.
    void CheckDependencies(std::function<void(const DependencyStatus&)> done);

    // Sign-in ---------------------------------------------------------------------------------------
    // The signed-in user's id; none when nobody is signed in.
    std::optional<std::string> CurrentUserId() const;
    // Signs in as a new anonymous user (28 letters and digits from the OS random source), kept in the
    // sign-in file. The callback gets the uid, or none and the error.
    void SignInAnonymously(
        std::function<void(const std::optional<std::string>& uid, const std::string& error)> done);
    // Forgets the signed-in user at once (the sign-in file is removed).
    void SignOut();

    // Documents ---------------------------------------------------------------------------------------
    void GetDocument(const BackendPath& path, GetDone done);
    // Replaces the whole document (merge false) or lays the fields over it (merge true).
    void SetDocument(const BackendPath& path, const engine::JsonValue& fields, bool merge, Done done);
    void DeleteDocument(const BackendPath& path, Done done);
    // Commits every write of the batch or none.
    void Commit(const BackendBatch& batch, Done done);
    // Starts a live listener: one snapshot after registration, then one after every change (absent
    // documents included). Returns its registration (never 0).
    int Listen(const BackendPath& path, Listener listener);
    void StopListening(int registration);
    // Live listeners.
    std::size_t ListenerCount() const { return listeners.size(); }

    // Callable functions -----------------------------------------------------------------------------
    void RegisterFunction(const std::string& name, Function function);
    void CallFunction(const std::string& name, const engine::JsonValue& argument, FunctionDone done);

    // The write policy (nullptr restores the default: a uid writes its own "users", "marketing" and
    // "sweepstakes" documents and what lies under them; in another player's friend list only the entry
    // keyed by its own uid, merged or deleted; in another player's feed only new "received" entries; and
    // no document is made under the uid of a player who has no profile, so a made-up uid gets nothing).
    void SetWritePolicy(WritePolicy policy);
    static bool DefaultWritePolicy(const std::string& uid, const BackendWrite& write,
                                   const BackendDocument& current, bool ownerExists);
    // True for 1 to 128 of [A-Za-z0-9].
    static bool IsValidUid(const std::string& uid);
    // Claims a path of the local link service in table links(path): true when it was free and is now
    // taken, false when it was taken before, none (with `error`) when the store fails.
    std::optional<bool> ClaimLinkPath(const std::string& path, std::string& error);
    // The store's name of a document path ("users/abc"); none for a path the store refuses.
    static std::optional<std::string> JoinPath(const BackendPath& path);

    // Push inbox ------------------------------------------------------------------------------------
    // Table push_inbox(token, sender, data). The built-in function "sendFCM" adds one row per token of its
    // call, with only the data "sound", "in_game_key" and "in_game_args"; the sender is the caller's uid.
    // Takes (reads and removes) the rows waiting for `token`, oldest first; none (with `error`) when the
    // store cannot be used. With `giftOf`, the gifts it reads from each row's data are added, in the same
    // transaction, to the token's row of table push_gifts(token, stars, hat, version), so a gift is kept
    // from the moment its message is taken until it is collected. Runs at once, on the calling thread.
    using PushGiftReader = std::function<BackendPushGift(const std::string& data)>;
    std::optional<std::vector<BackendPushMessage>> TakePushMessages(const std::string& token,
                                                                    std::string& error,
                                                                    const PushGiftReader& giftOf = {});
    // The gift kept for `token` (empty, version 0, when none); none (with `error`) when the store fails.
    std::optional<BackendPushGift> PushGift(const std::string& token, std::string& error);
    // The sends of "sendFCM" that `sender` (a uid) made and that went out, counted in table
    // push_sent(uid, count) in the transaction that adds their rows; 0 for a uid that never sent. None
    // (with `error`) when the store fails. Runs at once, on the calling thread.
    std::optional<std::int64_t> PushesSent(const std::string& sender, std::string& error);
    // Empties one part of the gift kept for `token`, but only while its version is still `version`
    // (a newer gift is never emptied by an older collection). False (with `error`) when the store fails.
    bool ClearPushGift(const std::string& token, PushGiftPart part, std::int64_t version, std::string& error);

    // Remote configuration ----------------------------------------------------------------------------
    // Reads the server values; the callback tells whether they could be read. `cacheAgeSeconds` 0 always
    // reads the store.
    void FetchRemoteConfig(double cacheAgeSeconds, std::function<void(bool ok)> done);
    // Makes the fetched values the active ones (nothing fetched activates nothing new).
    void ActivateRemoteConfig(std::function<void(bool ok)> done);
    // The in-app defaults, answered for keys without an active server value.
    void SetRemoteDefaults(std::vector<std::pair<std::string, std::string>> defaults);
    // The value of a key (empty text, not from the server, for an unknown key).
    RemoteConfigValue RemoteValue(const std::string& key) const;
    // The active server keys in their store order, then the defaults' keys not among them.
    std::vector<std::string> RemoteKeys() const;
    bool RemoteActivated() const { return activated; }

    // Per-frame step: delivers the results due and the changes other writers made.
    void Pump();

protected:
    // What a test may do to an operation before it runs: delay it by frames (negative holds it until
    // Release) or fail it with a text. `kind` is "check", "signin", "get", "set", "merge", "delete",
    // "commit", "listen", "call", "fetch" or "activate"; `path` the document path or name, if any.
    struct Interception {
        int delayFrames = 0;
        std::string failure;
    };
    virtual Interception Intercept(const std::string& kind, const std::string& path);
    // Runs the held operations at the next Pump().
    void Release();

private:
    struct Listening {
        BackendPath path;
        std::string joined;
        Listener listener;
        std::optional<std::string> lastDelivered;
    };
    struct Pending {
        int framesLeft = 0;
        std::function<void()> run;
    };

    // Queues `run` for a later Pump(), after `kind`'s interception (a failure calls `fail` instead).
    void Later(const std::string& kind, const std::string& path, std::function<void()> run,
               std::function<void(const std::string&)> fail);
    // Queues the writes of `batch` as one all-or-nothing operation of `kind`.
    void LaterWrite(const std::string& kind, const std::string& path, BackendBatch batch, Done done);
    // The open store, opened and prepared on first use; nullptr (with `error`) when it cannot be. A
    // damaged store file is set aside (logged) and a fresh one takes the rows that could still be read.
    SqliteConnection* Store(std::string& error);
    // False (with what is wrong in `damage`) when the store's pages do not check out.
    static bool IsWhole(SqliteConnection& connection, std::string& damage);
    // Sets the damaged store file aside and opens a fresh one holding its readable rows; nullptr when that
    // fails.
    std::unique_ptr<SqliteConnection> Recover(std::unique_ptr<SqliteConnection> damaged,
                                              const std::string& damage);
    // Whether the player `owner` has a profile row ("users/<owner>"), readable or not; none (with `error`)
    // when the store cannot say.
    std::optional<bool> ProfileExists(const std::string& owner, std::string& error);
    // Reads one document; none (with `error`) when it cannot be read or decoded.
    std::optional<BackendDocument> Read(const std::string& joined, std::string& error);
    // Applies the writes in one transaction; the empty text on success.
    std::string Apply(const std::vector<BackendWrite>& writes);
    std::string CheckWrite(const BackendWrite& write, std::string& joined) const;
    // The built-in "sendFCM": one inbox row per token.
    std::optional<engine::JsonValue> SendPush(const engine::JsonValue& argument, std::string& error);
    // Delivers a snapshot to each listener whose document changed since its last one.
    void RefreshListeners(bool onlyWhenStoreChanged);
    void WriteUser();

    std::string storePath;
    std::string userPath;
    std::unique_ptr<SqliteConnection> store;
    std::optional<std::string> uid;
    bool userLoaded = false;
    WritePolicy writePolicy;
    std::map<std::string, Function> functions;
    std::map<int, Listening> listeners;
    int nextRegistration = 1;
    std::deque<Pending> pending;
    bool localWrite = false;
    std::int64_t dataVersion = -1;
    std::optional<std::vector<std::pair<std::string, std::string>>> fetched;
    std::vector<std::pair<std::string, std::string>> active;
    std::vector<std::pair<std::string, std::string>> defaults;
    bool activated = false;
};

} // namespace platform
