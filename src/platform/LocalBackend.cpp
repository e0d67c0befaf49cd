/*
 * Keeps documents, remote config and push messages in one SQLite store and answers most requests
 * through callbacks. Later queues a request and Pump, which has to be called every frame, runs it.
 * The database is opened on first use, and a damaged one is rebuilt from the rows that can still
 * be read. Writes go through Apply, which commits a whole batch or nothing; RefreshListeners then
 * compares each listened document with the snapshot last delivered. Push gifts and link claims
 * skip the queue and use the store at once. The signed-in user is held in `uid` and mirrored in a
 * small JSON file.
 */
#include "platform/LocalBackend.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Guarded.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/BackendFields.h"
#include "platform/SqliteHandles.h"

namespace platform {

namespace {

// One transaction: a new store's tables cost one commit (synced to disk) instead of one each.
constexpr const char* schemaSql =
    "BEGIN;"
    "CREATE TABLE IF NOT EXISTS documents(path TEXT PRIMARY KEY, fields TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS remote_config(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS push_inbox(token TEXT NOT NULL, sender TEXT NOT NULL, data TEXT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS push_inbox_token ON push_inbox(token);"
    "CREATE TABLE IF NOT EXISTS push_gifts(token TEXT PRIMARY KEY, stars INTEGER NOT NULL, hat TEXT NOT NULL,"
    " version INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS push_sent(uid TEXT PRIMARY KEY, count INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS links(path TEXT PRIMARY KEY);"
    "COMMIT;";
// The data keys "sendFCM" passes on to the target device; nothing else reaches it.
constexpr const char* pushDataKeys[] = {"sound", "in_game_key", "in_game_args"};
constexpr std::size_t maxPushTokenBytes = 4096;
constexpr const char* uidGlyphs = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
// Ids of this length and alphabet pass IsValidUid, so a saved one is accepted when it is read
// back.
constexpr std::size_t uidLength = 28;
constexpr std::size_t maxSegmentBytes = 1500;

// The one place that holds the shared backend for Get, Current and Install. It is empty until Get
// or Install fills it.
std::unique_ptr<LocalBackend>& Installed()
{
    static std::unique_ptr<LocalBackend> backend;
    return backend;
}

// A new anonymous user id: 28 of the 62 glyphs, drawn without bias from the OS random source.
std::string NewUid()
{
    std::string uid;
    while (uid.size() < uidLength) {
        std::uint64_t bits = engine::OsRandomBits();
        // 64 random bits hold ten groups of six; the last four bits are not used.
        for (int i = 0; i < 10 && uid.size() < uidLength; ++i, bits >>= 6) {
            unsigned glyph = static_cast<unsigned>(bits & 63u);
            // The values 62 and 63 are thrown away and another group is drawn. Taking them modulo
            // 62 would make 'a' and 'b' twice as likely as the other glyphs.
            if (glyph < 62) {
                uid += uidGlyphs[glyph];
            }
        }
    }
    return uid;
}

// These words label the writes of a batch in the text that Commit hands to Intercept, as in
// "merge:users/abc".
const char* KindName(BackendWrite::Kind kind)
{
    switch (kind) {
    case BackendWrite::Kind::Set:
        return "set";
    case BackendWrite::Kind::Merge:
        return "merge";
    case BackendWrite::Kind::MergeExisting:
        return "merge-existing";
    case BackendWrite::Kind::Delete:
        return "delete";
    }
    return "set";
}

// The snapshot's identity for change detection.
std::string SnapshotKey(const BackendDocument& document)
{
    // An absent document has a key of its own, so that a creation and a deletion both count as
    // changes.
    return document.exists ? BackendFields::Encode(*document.fields) : std::string(1, '\x01') + "absent";
}

// True when `write` touches, in another player's friend list, only the entry keyed by `uid`: a merge of
// that one member (a map or the delete marker).
bool IsOwnFriendEntry(const std::string& uid, const BackendWrite& write)
{
    // A set or a delete would reach the other entries of the list, so neither can qualify.
    if (write.kind != BackendWrite::Kind::Merge && write.kind != BackendWrite::Kind::MergeExisting) {
        return false;
    }
    if (write.fields->size() != 1 || !write.fields->contains(uid)) {
        return false;
    }
    const engine::JsonValue& entry = (*write.fields)[uid];
    // A timestamp may itself be stored as an object, so it is ruled out separately; the entry has
    // to be a real map or the delete marker.
    return BackendFields::IsDeleteMarker(entry) || (entry.is_object() && !BackendFields::IsTimestamp(entry));
}

// True when `write` only takes things away: a delete, or a merge of nothing but field-delete markers.
bool DeletesOnly(const BackendWrite& write)
{
    // Has to come first: a delete carries a null value instead of fields.
    if (write.kind == BackendWrite::Kind::Delete) {
        return true;
    }
    // An empty merge deletes nothing, yet all_of is true for an empty range, so it is sorted out
    // here.
    if (!write.fields->is_object() || write.fields->empty()) {
        return false;
    }
    return std::all_of(write.fields->begin(), write.fields->end(),
                       [](const engine::JsonValue& value) { return BackendFields::IsDeleteMarker(value); });
}

// True when `write` only adds new "received" entries to another player's feed that holds `current`.
bool IsNewReceivedEntries(const BackendWrite& write, const BackendDocument& current)
{
    static const std::set<std::string> entryFields{"Display Name", "Timestamp", "Type"};
    if (write.kind != BackendWrite::Kind::Merge || write.fields->empty()) {
        return false;
    }
    for (const auto& [id, entry] : write.fields->items()) {
        // An id already in the feed is refused, since merging into it would change an entry the
        // player has.
        if (current.fields->contains(id) || !entry.is_object() || BackendFields::IsTimestamp(entry) ||
            BackendFields::IsDeleteMarker(entry)) {
            return false;
        }
        auto type = entry.find("Type");
        // "Type" is the one member that must be there. {"Type": "received"} alone passes, the
        // other two names may be added, and any further name refuses the whole write.
        if (type == entry.end() || *type != "received") {
            return false;
        }
        for (const auto& member : entry.items()) {
            if (entryFields.count(member.key()) == 0 || BackendFields::IsDeleteMarker(member.value())) {
                return false;
            }
        }
    }
    return true;
}

// Binds `key` to ?1 of a prepared statement and steps it once: SQLITE_ROW or SQLITE_DONE, or none
// with `error` set to the store's message when the statement did not prepare or the step failed.
std::optional<int> StepKeyed(SqliteConnection& db, SqliteStatement& statement, const std::string& key,
                             std::string& error)
{
    if (!statement.Ok()) {
        error = db.Message();
        return std::nullopt;
    }
    statement.Text(1, key);
    const int rc = sqlite3_step(statement.Get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        error = db.Message();
        return std::nullopt;
    }
    // After SQLITE_ROW the statement still stands on its row, so the caller can read the columns
    // from it.
    return rc;
}

} // namespace

// The four batch calls just append in order. Paths, fields and permissions are not checked until
// Apply, so a mistake shows up in the answer to the commit.
void BackendBatch::Set(BackendPath path, engine::JsonValue fields)
{
    writes.push_back({BackendWrite::Kind::Set, std::move(path), std::move(fields)});
}

void BackendBatch::Merge(BackendPath path, engine::JsonValue fields)
{
    writes.push_back({BackendWrite::Kind::Merge, std::move(path), std::move(fields)});
}

void BackendBatch::MergeExisting(BackendPath path, engine::JsonValue fields)
{
    writes.push_back({BackendWrite::Kind::MergeExisting, std::move(path), std::move(fields)});
}

void BackendBatch::Delete(BackendPath path)
{
    // The value stays null, so code that looks at a write's fields must test for this kind first.
    writes.push_back({BackendWrite::Kind::Delete, std::move(path), engine::JsonValue()});
}

LocalBackend::LocalBackend(std::string store, std::string user)
    : storePath(std::move(store)), userPath(std::move(user))
{
    // Built in like any other function: registering another under the same name replaces it. The
    // entry holds `this`, so the backend must stay where it was built.
    functions[SendPushFunction] = [this](const engine::JsonValue& argument, std::string& error) {
        return SendPush(argument, error);
    };
    // Without a file path the sign-in is not remembered, and each start is signed out.
    if (userPath.empty()) {
        return;
    }
    std::ifstream in(userPath, std::ios::binary);
    if (!in) {
        return;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<engine::JsonValue> record = engine::ParseJson(text);
    // Text that does not parse becomes an empty id, which IsValidUid refuses, so broken JSON and a
    // malformed id share the warning below. The file is left in place until the next sign-in or
    // sign-out.
    std::string saved = record ? engine::JsonReader(*record)["uid"].AsString() : std::string();
    if (IsValidUid(saved)) {
        uid = saved;
    } else {
        engine::Log::Warning("Backend: the sign-in file " + userPath + " is unreadable; signed out");
    }
}

LocalBackend::~LocalBackend() = default;

std::unique_ptr<LocalBackend> LocalBackend::Open(const std::string& dataFolder,
                                                 const std::string& storeSetting)
{
    std::filesystem::path folder(dataFolder);
    // The setting replaces the path of the store alone; the sign-in file stays in the data folder.
    // Nothing is opened yet, so a bad path is first reported by a request.
    std::string store = storeSetting.empty() ? (folder / "backend.sqlite").string() : storeSetting;
    return std::make_unique<LocalBackend>(store, (folder / "backend-user.json").string());
}

LocalBackend& LocalBackend::Get()
{
    std::unique_ptr<LocalBackend>& backend = Installed();
    // With nothing installed, a backend in memory without a sign-in file steps in; its data lasts
    // as long as the object.
    if (!backend) {
        backend = std::make_unique<LocalBackend>(":memory:", "");
    }
    return *backend;
}

LocalBackend* LocalBackend::Current()
{
    return Installed().get();
}

std::unique_ptr<LocalBackend> LocalBackend::Install(std::unique_ptr<LocalBackend> backend)
{
    // The caller owns the returned backend and can install it again later. Installing null empties
    // the holder, so the next Get makes a new one in memory.
    std::unique_ptr<LocalBackend> previous = std::move(Installed());
    Installed() = std::move(backend);
    return previous;
}

// Gives a default Interception for any request. Later takes two things from it: a failure text and
// the number of frames to wait.
LocalBackend::Interception LocalBackend::Intercept(const std::string&, const std::string&)
{
    return {};
}

// A negative count marks a request as held, and Pump leaves it alone for good. Setting it to 0
// makes it run at the next Pump; requests that are merely counting down keep their count.
void LocalBackend::Release()
{
    for (Pending& item : pending) {
        if (item.framesLeft < 0) {
            item.framesLeft = 0;
        }
    }
}

void LocalBackend::Later(const std::string& kind, const std::string& path, std::function<void()> run,
                         std::function<void(const std::string&)> fail)
{
    // Asked when the request is made, not when it runs. A failure text swaps the work for the fail
    // callback, so the store is not touched; the failure still goes through the queue, and the
    // caller gets it from Pump rather than inside its own call.
    Interception interception = Intercept(kind, path);
    if (!interception.failure.empty()) {
        run = [fail = std::move(fail), failure = std::move(interception.failure)] { fail(failure); };
    }
    pending.push_back({interception.delayFrames, std::move(run)});
}

// Opens the store on the first call and hands out the same connection afterwards. The result is
// owned by the backend. After a failure `store` stays empty, so the next request tries again.
SqliteConnection* LocalBackend::Store(std::string& error)
{
    if (store) {
        return store.get();
    }
    std::error_code fsError;
    // A folder gets a clear message here, before anything could take it for a damaged file.
    if (std::filesystem::is_directory(storePath, fsError)) {
        error = "the store " + storePath + " is a folder";
        return nullptr;
    }
    auto connection =
        std::make_unique<SqliteConnection>(storePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    std::string damage;
    // The order counts: the tables are made first, then the whole file is checked. `damage` is
    // filled by IsWhole alone, so it is still empty when opening or creating the tables failed.
    if (!connection->Ok() || !connection->Exec(schemaSql) || !IsWhole(*connection, damage)) {
        if (damage.empty()) {
            damage = connection->Message();
        }
        // The mask cuts an extended result code down to its primary one: 267, a special case of
        // corruption, becomes 11, which is SQLITE_CORRUPT.
        int code = connection->Ok() ? sqlite3_errcode(connection->Db()) & 0xFF : SQLITE_CANTOPEN;
        // When `damage` is SQLite's own message, only "not a database" and "corrupt" lead to a
        // rebuild. A locked or unreadable file keeps its data and is reported instead. A list of
        // faults from the check does lead to a rebuild, and a store in memory has no file to set
        // aside.
        if (storePath == ":memory:" ||
            (damage == connection->Message() && code != SQLITE_NOTADB && code != SQLITE_CORRUPT)) {
            error = "the store " + storePath + " cannot be opened: " + damage;
            return nullptr;
        }
        connection = Recover(std::move(connection), damage);
        if (!connection) {
            error = "the store " + storePath + " is damaged and cannot be replaced: " + damage;
            return nullptr;
        }
    }
    store = std::move(connection);
    return store.get();
}

bool LocalBackend::IsWhole(SqliteConnection& connection, std::string& damage)
{
    SqliteStatement check(connection.Db(), "PRAGMA quick_check");
    // A check that cannot run reports SQLite's message, while one that finds faults reports their
    // text. Store tells the two apart by comparing `damage` with the connection's message.
    if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW) {
        damage = connection.Message();
        return false;
    }
    std::string verdict = SqliteStatement::ColumnText(check.Get(), 0);
    if (verdict != "ok") {
        // The check lists every broken page; one line of it says enough.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        damage = verdict.substr(0, 160);
        return false;
    }
    return true;
}

// Works in a fixed order: read the rows into memory, close the damaged connection, move its file
// aside, create a new store under the old path and fill it in one transaction. Null means that no
// usable new store came out of it.
std::unique_ptr<SqliteConnection> LocalBackend::Recover(std::unique_ptr<SqliteConnection> damaged,
                                                        const std::string& damage)
{
    // Every row that can still be read goes into the fresh store, table by table, as far as each reads.
    struct Table {
        const char* select;
        const char* insert;
        // One letter a column: 't' a text, 'i' an integer; a row with another kind is not kept.
        std::string_view kinds;
    };
    // The inserts name no columns, so each entry must follow the column order in schemaSql: "titi"
    // is token, stars, hat and version. A table added to the schema loses its rows in a rebuild
    // unless it is listed here too. Replacing on a duplicate key keeps one key read twice from a
    // broken file from failing the whole rebuild.
    static const Table tables[] = {
        {"SELECT path, fields FROM documents", "INSERT OR REPLACE INTO documents VALUES(?, ?)", "tt"},
        {"SELECT key, value FROM remote_config", "INSERT OR REPLACE INTO remote_config VALUES(?, ?)", "tt"},
        {"SELECT token, sender, data FROM push_inbox", "INSERT INTO push_inbox VALUES(?, ?, ?)", "ttt"},
        {"SELECT path FROM links", "INSERT OR REPLACE INTO links VALUES(?)", "t"},
        {"SELECT token, stars, hat, version FROM push_gifts",
         "INSERT OR REPLACE INTO push_gifts VALUES(?, ?, ?, ?)", "titi"},
        {"SELECT uid, count FROM push_sent", "INSERT OR REPLACE INTO push_sent VALUES(?, ?)", "ti"},
    };
    // Indexed by table, then row, then column, with each value held as text.
    std::vector<std::vector<std::vector<std::string>>> rows(std::size(tables));
    std::size_t kept = 0;
    if (damaged->Ok()) {
        for (std::size_t t = 0; t < std::size(tables); ++t) {
            SqliteStatement select(damaged->Db(), tables[t].select);
            // Stops at the first step that gives no row: a table that breaks halfway keeps the
            // rows before the break, and the next table is still tried.
            while (select.Ok() && sqlite3_step(select.Get()) == SQLITE_ROW) {
                std::vector<std::string> row;
                bool kinds = true;
                for (std::size_t c = 0; c < tables[t].kinds.size(); ++c) {
                    const int column = static_cast<int>(c);
                    // One column of the wrong kind drops the row. The std::stoll further down
                    // relies on this, as it would throw on text that is no number.
                    kinds =
                        kinds && (tables[t].kinds[c] == 'i' ? SqliteStatement::IsInt(select.Get(), column)
                                                            : SqliteStatement::IsText(select.Get(), column));
                    row.push_back(SqliteStatement::ColumnText(select.Get(), column));
                }
                if (kinds) {
                    rows[t].push_back(std::move(row));
                    ++kept;
                }
            }
        }
    }
    // The connection must be gone before its file is moved: Windows refuses to rename an open
    // database, and elsewhere the connection would go on using the moved file.
    damaged.reset();
    std::string aside = SqliteConnection::SetAside(storePath);
    engine::Log::Error("Backend: the store " + storePath + " is damaged (" + damage + "); it is kept as " +
                       aside + " and a fresh store goes on with the " + std::to_string(kept) +
                       " entries that could still be read");
    auto fresh = std::make_unique<SqliteConnection>(storePath, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // One transaction around the copy, so a rebuild cut short does not leave half of the rows in
    // the new store.
    if (!fresh->Ok() || !fresh->Exec(schemaSql) || !fresh->Exec("BEGIN IMMEDIATE")) {
        return nullptr;
    }
    for (std::size_t t = 0; t < std::size(tables); ++t) {
        SqliteStatement insert(fresh->Db(), tables[t].insert);
        for (const auto& row : rows[t]) {
            for (std::size_t c = 0; c < tables[t].kinds.size(); ++c) {
                const int index = static_cast<int>(c) + 1;
                if (tables[t].kinds[c] == 'i') {
                    // Undoes the detour through text; the value came from an integer column, so it
                    // fits in 64 bits.
                    insert.Int(index, std::stoll(row[c]));
                } else {
                    insert.Text(index, row[c]);
                }
            }
            if (!insert.Ok() || !insert.Run()) {
                fresh->Exec("ROLLBACK");
                return nullptr;
            }
        }
    }
    // If the commit fails, the new connection is closed on return and the caller gets null.
    return fresh->Exec("COMMIT") ? std::move(fresh) : nullptr;
}

void LocalBackend::CheckDependencies(std::function<void(const DependencyStatus&)> done)
{
    Later(
        "check", "",
        [this, done] {
            std::string error;
            DependencyStatus status{true, "Available"};
            // Opening the store is the check itself, so this also creates or rebuilds the file
            // when that is needed.
            if (!Store(error)) {
                status = {false, "UnavailableOther: " + error};
            }
            done(status);
        },
        [done](const std::string& failure) {
            done({false, "UnavailableOther: " + failure});
        });
}

std::optional<std::string> LocalBackend::CurrentUserId() const
{
    return uid;
}

void LocalBackend::SignInAnonymously(
    std::function<void(const std::optional<std::string>& uid, const std::string& error)> done)
{
    Later(
        "signin", "",
        [this, done] {
            // Each call makes a new id, even when somebody is already signed in; the earlier id is
            // replaced in memory and in the file. A file that cannot be written gives a warning,
            // and the sign-in still holds for this run.
            uid = NewUid();
            WriteUser();
            done(uid, "");
        },
        [done](const std::string& failure) { done(std::nullopt, failure); });
}

// Takes effect at once, unlike the sign-in, which waits in the queue. A file that does not exist
// is no error.
void LocalBackend::SignOut()
{
    uid.reset();
    if (!userPath.empty()) {
        std::error_code error;
        std::filesystem::remove(userPath, error);
    }
}

void LocalBackend::WriteUser()
{
    if (userPath.empty() || !uid) {
        return;
    }
    // Written beside the real file and then renamed over it, so a crash during the write leaves
    // the earlier sign-in readable.
    std::string temp = userPath + ".tmp";
    {
        // The inner block closes the stream, and with that flushes it, before the rename; Windows
        // would refuse to move a file that is still open.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << engine::DumpJson(engine::JsonValue{{"uid", *uid}});
        if (!out) {
            engine::Log::Warning("Backend: the sign-in file " + userPath + " cannot be written");
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temp, userPath, error);
    if (error) {
        engine::Log::Warning("Backend: the sign-in file " + userPath +
                             " cannot be written: " + error.message());
    }
}

// Accepts 1 to 128 ASCII letters and digits. The ranges are spelled out because std::isalnum
// depends on the locale. JoinPath uses the same test for the owner in a document path.
bool LocalBackend::IsValidUid(const std::string& text)
{
    if (text.empty() || text.size() > 128) {
        return false;
    }
    for (char c : text) {
        bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> LocalBackend::JoinPath(const BackendPath& path)
{
    // Collection and document names alternate, so a document has an even number of segments:
    // users/abc/data/friends is one, users/abc/data is not. The second segment is always the
    // owner's id.
    if (path.size() < 2 || path.size() % 2 != 0 || !IsValidUid(path[1])) {
        return std::nullopt;
    }
    std::string joined;
    for (const std::string& segment : path) {
        // A slash inside a segment would let two different paths join to the same text, which is
        // the key of the row.
        if (segment.empty() || segment.size() > maxSegmentBytes || segment.find('/') != std::string::npos ||
            segment.find('\0') != std::string::npos) {
            return std::nullopt;
        }
        if (!joined.empty()) {
            joined += '/';
        }
        joined += segment;
    }
    return joined;
}

// Decides from its arguments alone whether `user` may make this write. `current` is the document
// as it stands before the write, and `ownerExists` tells whether the owner in path[1] has a
// profile.
bool LocalBackend::DefaultWritePolicy(const std::string& user, const BackendWrite& write,
                                      const BackendDocument& current, bool ownerExists)
{
    static const std::set<std::string> own{"users", "marketing", "sweepstakes"};
    const BackendPath& path = write.path;
    // A signed-out caller comes in as an empty user and may write nothing, not even in the three
    // open collections.
    if (user.empty() || path.size() < 2 || own.count(path[0]) == 0) {
        return false;
    }
    // Within those collections players write their own documents without further limits.
    if (path[1] == user) {
        return true;
    }
    // A uid nobody signed in with has no documents, and nobody else may start them: an invite from a
    // made-up uid would otherwise leave a friend list (and a friend) behind.
    if (!current.exists && !ownerExists) {
        return false;
    }
    // Friendship and airstrikes reach into another player's documents, each only so far.
    bool friends = path.size() == 4 && path[0] == "users" && path[2] == "data" && path[3] == "friends";
    // The friend list and this feed are two documents below the owner: users/<id>/data/friends and
    // users/<id>/data/notifications. Any other document of another player falls through to the
    // refusal at the end.
    bool feed = path.size() == 4 && path[0] == "users" && path[2] == "data" && path[3] == "notifications";
    if (friends) {
        return IsOwnFriendEntry(user, write);
    }
    if (feed) {
        return IsNewReceivedEntries(write, current);
    }
    return false;
}

// An empty function brings DefaultWritePolicy back, because Apply falls back to it when none is
// set.
void LocalBackend::SetWritePolicy(WritePolicy policy)
{
    writePolicy = std::move(policy);
}

std::optional<bool> LocalBackend::ClaimLinkPath(const std::string& path, std::string& error)
{
    SqliteConnection* db = Store(error);
    if (!db) {
        return std::nullopt;
    }
    // Testing and claiming are one statement, so two callers cannot both win the same path. The
    // insert changes one row for a new path, giving true, and none for a taken one, giving false;
    // no value at all means that the store failed.
    SqliteStatement insert(db->Db(), "INSERT OR IGNORE INTO links(path) VALUES (?1)");
    if (!StepKeyed(*db, insert, path, error)) {
        return std::nullopt;
    }
    return sqlite3_changes(db->Db()) > 0;
}

std::optional<bool> LocalBackend::ProfileExists(const std::string& owner, std::string& error)
{
    SqliteConnection* db = Store(error);
    if (!db) {
        return std::nullopt;
    }
    // The profile is the document users/<owner>. Only its presence counts, so one whose fields
    // cannot be read still makes the owner exist.
    SqliteStatement select(db->Db(), "SELECT 1 FROM documents WHERE path = ?1");
    const std::optional<int> rc = StepKeyed(*db, select, "users/" + owner, error);
    if (!rc) {
        return std::nullopt;
    }
    return *rc == SQLITE_ROW;
}

// There are three outcomes: no value and an error when the store fails or the fields are
// unreadable, a document with `exists` false when there is no row, and a filled document. Inside
// Apply it reads through the open transaction and sees that batch's earlier writes.
std::optional<BackendDocument> LocalBackend::Read(const std::string& joined, std::string& error)
{
    SqliteConnection* db = Store(error);
    if (!db) {
        return std::nullopt;
    }
    SqliteStatement select(db->Db(), "SELECT fields FROM documents WHERE path = ?1");
    const std::optional<int> rc = StepKeyed(*db, select, joined, error);
    if (!rc) {
        return std::nullopt;
    }
    BackendDocument document;
    document.path = joined;
    if (*rc == SQLITE_DONE) {
        return document;
    }
    // SQLite does not enforce column types, so the value may be something other than text; that
    // counts as unreadable, just like text that does not decode.
    std::optional<engine::JsonValue> fields =
        SqliteStatement::IsText(select.Get(), 0)
            ? BackendFields::Decode(SqliteStatement::ColumnText(select.Get(), 0))
            : std::nullopt;
    if (!fields) {
        error = "the document " + joined + " cannot be read";
        return std::nullopt;
    }
    document.exists = true;
    document.fields = std::move(*fields);
    return document;
}

void LocalBackend::GetDocument(const BackendPath& path, GetDone done)
{
    std::optional<std::string> joined = JoinPath(path);
    if (!joined) {
        // A bad path is answered through the queue as well, so `done` runs from Pump in either
        // case. Intercept sees an empty path then.
        Later(
            "get", "", [done] { done(std::nullopt, "invalid document path"); },
            [done](const std::string& failure) { done(std::nullopt, failure); });
        return;
    }
    Later(
        "get", *joined,
        [this, done, at = *joined] {
            std::string error;
            std::optional<BackendDocument> document = Read(at, error);
            done(document, document ? std::string() : error);
        },
        [done](const std::string& failure) { done(std::nullopt, failure); });
}

std::string LocalBackend::CheckWrite(const BackendWrite& write, std::string& joined) const
{
    std::optional<std::string> path = JoinPath(write.path);
    if (!path) {
        return "invalid document path";
    }
    joined = *path;
    // A delete has no fields to check. `joined` is already filled at this point, even if the
    // fields turn out to be invalid.
    if (write.kind != BackendWrite::Kind::Delete && !BackendFields::IsWritable(*write.fields)) {
        return "invalid fields for " + joined;
    }
    return {};
}

// Carries out the writes in order as one transaction and returns an empty text on success,
// otherwise the cause, with nothing changed. A single refused write undoes the whole batch.
std::string LocalBackend::Apply(const std::vector<BackendWrite>& writes)
{
    // All paths and fields are checked before the store is opened, so a malformed batch does not
    // take the write lock.
    std::vector<std::string> joined(writes.size());
    for (std::size_t i = 0; i < writes.size(); ++i) {
        std::string error = CheckWrite(writes[i], joined[i]);
        if (!error.empty()) {
            return error;
        }
    }
    std::string error;
    SqliteConnection* db = Store(error);
    if (!db) {
        return error;
    }
    // Takes the write lock at the start. What is read for the permission check and for merging
    // therefore cannot be changed by another connection before the commit.
    if (!db->Exec("BEGIN IMMEDIATE")) {
        return db->Message();
    }
    SqliteStatement upsert(db->Db(), "INSERT OR REPLACE INTO documents(path, fields) VALUES(?1, ?2)");
    SqliteStatement remove(db->Db(), "DELETE FROM documents WHERE path = ?1");
    if (!upsert.Ok() || !remove.Ok()) {
        error = db->Message();
    }
    const WritePolicy& policy = writePolicy ? writePolicy : WritePolicy(&DefaultWritePolicy);
    // Each write reads its document inside the transaction, so two merges of the same path in one
    // batch add up.
    for (std::size_t i = 0; i < writes.size() && error.empty(); ++i) {
        const BackendWrite& write = writes[i];
        std::optional<BackendDocument> current = Read(joined[i], error);
        bool merging =
            write.kind == BackendWrite::Kind::Merge || write.kind == BackendWrite::Kind::MergeExisting;
        // A merge needs the old fields; without them it stops with the error from Read.
        if (!current && merging) {
            break;
        }
        if (!current) {
            // A whole-document write or a delete replaces an unreadable row; it needs no fields.
            error.clear();
            // The policy sees such a row as an existing document without fields.
            current = BackendDocument{joined[i], true, engine::JsonValue::object()};
        }
        bool ownerExists = true;
        // The player's own documents need no profile lookup. When signed out the comparison is
        // with an empty text, which matches no owner, since a valid path has a non-empty one.
        if (write.path[1] != uid.value_or("")) {
            std::optional<bool> owner = ProfileExists(write.path[1], error);
            if (!owner) {
                break;
            }
            ownerExists = *owner;
            // Taking an entry out of a list that was never made (a friend with no player behind it), or
            // updating entries only where the list is there, writes nothing: it is done, not refused, so the
            // rest of the batch (the player's own profile, say) still goes through.
            bool writesNothing = DeletesOnly(write) || write.kind == BackendWrite::Kind::MergeExisting;
            // Skipped before the policy is asked, which would otherwise refuse it because neither
            // the document nor its owner exists.
            if (!ownerExists && !current->exists && writesNothing) {
                continue;
            }
        }
        if (!policy(uid.value_or(""), write, *current, ownerExists)) {
            error = "permission denied: " + joined[i];
            break;
        }
        if (write.kind == BackendWrite::Kind::Delete) {
            // Deleting a document that is not there removes no row and still succeeds.
            remove.Text(1, joined[i]);
            if (!remove.Run()) {
                error = db->Message();
            }
            continue;
        }
        // Used as it stands for a set: the old fields are dropped anyway, so a delete marker has
        // nothing to remove and must not be stored.
        engine::JsonValue fields = BackendFields::WithoutDeleteMarkers(*write.fields);
        if (write.kind == BackendWrite::Kind::Merge) {
            // The old fields are moved out, so `current` must not be used after this point. The
            // markers stay in the written fields here, because the merge needs them.
            fields = std::move(*current->fields);
            BackendFields::Merge(fields, *write.fields);
        } else if (write.kind == BackendWrite::Kind::MergeExisting) {
            if (!current->exists) {
                continue;
            }
            fields = std::move(*current->fields);
            // Only entries the document already has are touched. With abc in the list, a write for
            // abc and def changes abc and passes over def. A delete marker removes the entry, a
            // map is merged into it, and any other value is ignored.
            for (const auto& [name, value] : write.fields->items()) {
                auto entry = fields.find(name);
                if (entry == fields.end() || !entry->is_object() || BackendFields::IsTimestamp(*entry)) {
                    continue;
                }
                if (BackendFields::IsDeleteMarker(value)) {
                    fields.erase(name);
                } else if (value.is_object()) {
                    BackendFields::Merge(*entry, value);
                }
            }
        }
        upsert.Text(1, joined[i]);
        upsert.Text(2, BackendFields::Encode(fields));
        if (!upsert.Run()) {
            error = db->Message();
        }
    }
    // A failed commit is rolled back too, so the connection is free for the next transaction. The
    // message is fetched first, as the rollback would replace it.
    if (!error.empty() || !db->Exec("COMMIT")) {
        if (error.empty()) {
            error = db->Message();
        }
        db->Exec("ROLLBACK");
        return error;
    }
    // SQLite's version counter does not react to this connection's own commits, so this flag is
    // what tells RefreshListeners about them.
    localWrite = true;
    return {};
}

void LocalBackend::SetDocument(const BackendPath& path, const engine::JsonValue& fields, bool merge,
                               Done done)
{
    BackendBatch batch;
    if (merge) {
        batch.Merge(path, fields);
    } else {
        batch.Set(path, fields);
    }
    // An invalid path is queued with an empty text for Intercept; Apply finds the fault and
    // reports it through `done`.
    LaterWrite(merge ? "merge" : "set", JoinPath(path).value_or(""), std::move(batch), std::move(done));
}

void LocalBackend::DeleteDocument(const BackendPath& path, Done done)
{
    BackendBatch batch;
    batch.Delete(path);
    LaterWrite("delete", JoinPath(path).value_or(""), std::move(batch), std::move(done));
}

void LocalBackend::Commit(const BackendBatch& batch, Done done)
{
    // Builds one line for Intercept, such as "set:users/abc merge:users/abc/data/friends", with
    // "?" in place of an invalid path. The writes themselves do not depend on it.
    std::string paths;
    for (const BackendWrite& write : batch.writes) {
        paths += std::string(paths.empty() ? "" : " ") + KindName(write.kind) + ":" +
                 JoinPath(write.path).value_or("?");
    }
    LaterWrite("commit", paths, batch, std::move(done));
}

// The common way of all document writes. `done` gets an empty text on success and otherwise the
// cause, so the same callback also serves as the failure handler.
void LocalBackend::LaterWrite(const std::string& kind, const std::string& path, BackendBatch batch, Done done)
{
    Later(
        kind, path,
        [this, done, batch = std::move(batch)] {
            std::string error = Apply(batch.writes);
            // Comes before `done`, so when the caller hears of its write, listeners that already
            // had a first snapshot have been told. The documents are compared without asking
            // whether the store has changed.
            RefreshListeners(false);
            done(error);
        },
        done);
}

int LocalBackend::Listen(const BackendPath& path, Listener listener)
{
    int registration = nextRegistration++;
    std::optional<std::string> joined = JoinPath(path);
    if (!joined) {
        // The number returned is still unique and may be given to StopListening, which then finds
        // nothing to remove.
        engine::Log::Warning("Backend: a listener on an invalid document path never delivers");
        return registration;
    }
    // `lastDelivered` stays empty until the request below has delivered the first snapshot, and
    // RefreshListeners passes over the listener until then.
    listeners[registration] = {path, *joined, std::move(listener), std::nullopt};
    Later(
        "listen", *joined,
        [this, registration] {
            // Looked up again by number, because the listener may have been stopped while the
            // request was waiting.
            auto it = listeners.find(registration);
            if (it == listeners.end()) {
                return;
            }
            std::string error;
            std::optional<BackendDocument> snapshot = Read(it->second.joined, error);
            if (!snapshot) {
                engine::Log::Warning("Backend: listener on " + it->second.joined + ": " + error);
                return;
            }
            it->second.lastDelivered = SnapshotKey(*snapshot);
            // A copy is called, not the stored function: the listener may stop itself, which
            // erases the entry and would destroy the function while it runs.
            Listener deliver = it->second.listener;
            deliver(*snapshot);
        },
        [](const std::string& failure) { engine::Log::Warning("Backend: listener failed: " + failure); });
    return registration;
}

void LocalBackend::StopListening(int registration)
{
    listeners.erase(registration);
}

// Delivers a document to its listeners when it differs from the snapshot they last got. Pump
// passes true, which makes quiet frames cheap; LaterWrite passes false to compare at once.
void LocalBackend::RefreshListeners(bool onlyWhenStoreChanged)
{
    // An unopened store is left unopened, so a frame without requests does not create the file.
    if (listeners.empty() || !store) {
        localWrite = false;
        return;
    }
    if (onlyWhenStoreChanged && !localWrite) {
        // This number changes when another connection commits to the same file, which is how
        // writes from outside are noticed without reading any document.
        SqliteStatement version(store->Db(), "PRAGMA data_version");
        if (!version.Ok() || sqlite3_step(version.Get()) != SQLITE_ROW) {
            return;
        }
        std::int64_t now = sqlite3_column_int64(version.Get(), 0);
        if (now == dataVersion) {
            return;
        }
        dataVersion = now;
    }
    localWrite = false;
    // The numbers are copied first because a listener may add or remove listeners while it runs,
    // which could break an iterator into the map. Each is then looked up afresh, so one stopped by
    // an earlier listener is not called.
    std::vector<int> registrations;
    for (const auto& entry : listeners) {
        registrations.push_back(entry.first);
    }
    for (int registration : registrations) {
        auto it = listeners.find(registration);
        if (it == listeners.end() || !it->second.lastDelivered) {
            continue;
        }
        std::string error;
        std::optional<BackendDocument> snapshot = Read(it->second.joined, error);
        // A document that cannot be read now keeps its old key, so a later pass that can read it
        // compares with what was last delivered.
        if (!snapshot) {
            continue;
        }
        std::string key = SnapshotKey(*snapshot);
        if (key == *it->second.lastDelivered) {
            continue;
        }
        // Noted before the call, so a listener that fails is not given the same snapshot again.
        it->second.lastDelivered = key;
        Listener deliver = it->second.listener;
        engine::RunGuarded("A backend listener", [&deliver, &snapshot] { deliver(*snapshot); });
    }
}

void LocalBackend::RegisterFunction(const std::string& name, Function function)
{
    functions[name] = std::move(function);
}

void LocalBackend::CallFunction(const std::string& name, const engine::JsonValue& argument, FunctionDone done)
{
    Later(
        "call", name,
        [this, name, argument, done] {
            // The name is looked up when the request runs, so a function registered after the call
            // but before the next Pump is still found.
            auto it = functions.find(name);
            if (it == functions.end()) {
                done(std::nullopt, "no function " + name);
                return;
            }
            std::string error;
            std::optional<engine::JsonValue> result = it->second(argument, error);
            // A result means success whatever `error` holds. A function that gives neither a
            // result nor a text gets a general message, so the caller never sees a failure with an
            // empty cause.
            done(result, result ? std::string() : (error.empty() ? "function " + name + " failed" : error));
        },
        [done](const std::string& failure) { done(std::nullopt, failure); });
}

// Puts one inbox row for each token and raises the sender's count in a single transaction. The
// target finds the rows when it calls TakePushMessages with its token.
std::optional<engine::JsonValue> LocalBackend::SendPush(const engine::JsonValue& argument, std::string& error)
{
    if (!uid) {
        error = "unauthenticated";
        return std::nullopt;
    }
    auto tokens = argument.is_object() ? argument.find("tokens") : argument.end();
    // The object test is repeated because the iterator above means nothing for any other kind of
    // value. An empty list is accepted: it sends nothing but still counts as a send.
    if (!argument.is_object() || tokens == argument.end() || !tokens->is_array() ||
        tokens->size() > MaxPushTokens) {
        error = "invalid-argument: tokens";
        return std::nullopt;
    }
    for (const engine::JsonValue& token : *tokens) {
        // The type is tested first, since get<std::string> throws on anything that is not a
        // string. One bad token refuses the whole send before the store is touched.
        if (!token.is_string() || token.get<std::string>().empty() ||
            token.get<std::string>().size() > maxPushTokenBytes) {
            error = "invalid-argument: token";
            return std::nullopt;
        }
    }
    engine::JsonValue data = engine::JsonValue::object();
    for (const char* key : pushDataKeys) {
        auto value = argument.find(key);
        // A listed key whose value is not a string is left out without an error.
        if (value != argument.end() && value->is_string()) {
            data[key] = *value;
        }
    }
    SqliteConnection* db = Store(error);
    if (!db) {
        return std::nullopt;
    }
    if (!db->Exec("BEGIN IMMEDIATE")) {
        error = db->Message();
        return std::nullopt;
    }
    SqliteStatement insert(db->Db(), "INSERT INTO push_inbox(token, sender, data) VALUES(?1, ?2, ?3)");
    bool ok = insert.Ok();
    const std::string text = engine::DumpJson(data);
    // A token given twice gets two rows, as the table has no unique key.
    for (std::size_t i = 0; ok && i < tokens->size(); ++i) {
        insert.Text(1, (*tokens)[i].get<std::string>());
        insert.Text(2, *uid);
        insert.Text(3, text);
        ok = insert.Run();
    }
    if (ok) {
        // The sender's count of sends goes up with the rows, so a sender can tell afterwards whether a
        // send whose answer it never saw went out.
        SqliteStatement count(db->Db(), "INSERT INTO push_sent(uid, count) VALUES(?1, 1)"
                                        " ON CONFLICT(uid) DO UPDATE SET count = count + 1");
        ok = count.Ok();
        if (ok) {
            count.Text(1, *uid);
            ok = count.Run();
        }
    }
    if (!ok || !db->Exec("COMMIT")) {
        error = db->Message();
        db->Exec("ROLLBACK");
        return std::nullopt;
    }
    // The number of tokens accepted, not of devices that have fetched their message.
    return engine::JsonValue{{"sent", tokens->size()}};
}

std::optional<std::int64_t> LocalBackend::PushesSent(const std::string& sender, std::string& error)
{
    SqliteConnection* db = Store(error);
    if (!db) {
        return std::nullopt;
    }
    SqliteStatement select(db->Db(), "SELECT count FROM push_sent WHERE uid = ?1");
    const std::optional<int> rc = StepKeyed(*db, select, sender, error);
    if (!rc) {
        return std::nullopt;
    }
    // A sender without a row has sent nothing, which is a proper answer of 0; no value means that
    // the store failed. Reading the count before and after a send shows whether it went through.
    return *rc == SQLITE_ROW ? sqlite3_column_int64(select.Get(), 0) : std::int64_t{0};
}

namespace {

// The gift kept for `token` inside an open transaction; false when the store fails.
bool ReadPushGift(sqlite3* db, const std::string& token, BackendPushGift& gift)
{
    SqliteStatement select(db, "SELECT stars, hat, version FROM push_gifts WHERE token = ?1");
    if (!select.Ok()) {
        return false;
    }
    select.Text(1, token);
    int rc = sqlite3_step(select.Get());
    if (rc == SQLITE_ROW) {
        const std::int64_t stars = sqlite3_column_int64(select.Get(), 0);
        // The column holds 64 bits and the field 32: a negative number becomes 0, and
        // 3,000,000,000 becomes 2,147,483,647.
        gift.stars = static_cast<std::int32_t>(
            std::clamp<std::int64_t>(stars, 0, std::numeric_limits<std::int32_t>::max()));
        gift.hat = SqliteStatement::IsText(select.Get(), 1) ? SqliteStatement::ColumnText(select.Get(), 1)
                                                            : std::string();
        gift.version = sqlite3_column_int64(select.Get(), 2);
        return true;
    }
    // No row is a success too and leaves `gift` as the caller passed it, which is empty in all the
    // callers here.
    return rc == SQLITE_DONE;
}

// Replaces the whole row, so a caller that changes one part must read the gift first and write the
// other parts back.
bool WritePushGift(sqlite3* db, const std::string& token, const BackendPushGift& gift)
{
    SqliteStatement write(
        db, "INSERT OR REPLACE INTO push_gifts(token, stars, hat, version) VALUES(?1, ?2, ?3, ?4)");
    if (!write.Ok()) {
        return false;
    }
    write.Text(1, token);
    write.Int(2, gift.stars);
    write.Text(3, gift.hat);
    write.Int(4, gift.version);
    return write.Run();
}

} // namespace

// Takes all waiting messages of `token` out of the inbox, oldest first. With `giftOf` given, their
// gifts are added to the kept gift in the same transaction. On failure nothing is taken and the
// messages wait for the next call.
std::optional<std::vector<BackendPushMessage>> LocalBackend::TakePushMessages(const std::string& token,
                                                                              std::string& error,
                                                                              const PushGiftReader& giftOf)
{
    SqliteConnection* db = Store(error);
    if (!db) {
        return std::nullopt;
    }
    // The write lock is taken before reading, so two connections cannot both take the same
    // messages.
    if (!db->Exec("BEGIN IMMEDIATE")) {
        error = db->Message();
        return std::nullopt;
    }
    std::vector<BackendPushMessage> messages;
    SqliteStatement select(db->Db(), "SELECT sender, data FROM push_inbox WHERE token = ?1 ORDER BY rowid");
    SqliteStatement remove(db->Db(), "DELETE FROM push_inbox WHERE token = ?1");
    bool ok = select.Ok() && remove.Ok();
    if (ok) {
        select.Text(1, token);
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
            messages.push_back(
                {SqliteStatement::IsText(select.Get(), 0) ? SqliteStatement::ColumnText(select.Get(), 0)
                                                          : std::string(),
                 SqliteStatement::IsText(select.Get(), 1) ? SqliteStatement::ColumnText(select.Get(), 1)
                                                          : std::string()});
        }
        // A scan that ended with an error may have missed rows, so nothing is deleted then.
        ok = rc == SQLITE_DONE;
    }
    if (ok && giftOf && !messages.empty()) {
        // The gifts move from the inbox into the kept gift in this one transaction: a kill either finds
        // them still in the inbox or already kept, never gone.
        BackendPushGift kept;
        ok = ReadPushGift(db->Db(), token, kept);
        bool changed = false;
        for (const BackendPushMessage& message : messages) {
            BackendPushGift gift = giftOf(message.data);
            if (gift.stars > 0) {
                // Added in 64 bits and then capped: 2,147,483,000 kept and 1,000 new stars give
                // 2,147,483,647 instead of overflowing.
                const std::int64_t sum = static_cast<std::int64_t>(kept.stars) + gift.stars;
                kept.stars = static_cast<std::int32_t>(
                    std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
                changed = true;
            }
            // Stars add up, but the last hat wins: 5 stars with hat A followed by 3 stars with hat
            // B leave 8 stars and hat B. A message without a hat keeps the earlier one.
            if (!gift.hat.empty()) {
                kept.hat = gift.hat;
                changed = true;
            }
        }
        if (ok && changed) {
            // A clear that was based on the gift before these messages no longer matches, so it
            // cannot wipe out what has just been added.
            ++kept.version;
            ok = WritePushGift(db->Db(), token, kept);
        }
    }
    if (ok && !messages.empty()) {
        // The delete names the token alone, yet removes exactly the rows read above, because the
        // write lock kept new ones out.
        remove.Text(1, token);
        ok = remove.Run();
    }
    if (!ok || !db->Exec("COMMIT")) {
        error = db->Message();
        db->Exec("ROLLBACK");
        return std::nullopt;
    }
    return messages;
}

// Looks without changing anything. The version that comes with the gift is what ClearPushGift asks
// for; a token without a gift gives the default one.
std::optional<BackendPushGift> LocalBackend::PushGift(const std::string& token, std::string& error)
{
    SqliteConnection* db = Store(error);
    if (!db) {
        return std::nullopt;
    }
    BackendPushGift gift;
    if (!ReadPushGift(db->Db(), token, gift)) {
        error = db->Message();
        return std::nullopt;
    }
    return gift;
}

bool LocalBackend::ClearPushGift(const std::string& token, PushGiftPart part, std::int64_t version,
                                 std::string& error)
{
    SqliteConnection* db = Store(error);
    if (!db) {
        return false;
    }
    if (!db->Exec("BEGIN IMMEDIATE")) {
        error = db->Message();
        return false;
    }
    BackendPushGift gift;
    bool ok = ReadPushGift(db->Db(), token, gift);
    // A version that no longer matches clears nothing and still returns true. If the gift was read
    // at version 3 and a push made it 4, clearing with 3 leaves the new stars alone. Clearing one
    // part raises the version as well, so the other part needs the gift to be read again first.
    if (ok && gift.version == version) {
        if (part == PushGiftPart::Stars) {
            gift.stars = 0;
        } else {
            gift.hat.clear();
        }
        // The row stays with its version, so an older receipt can never match a later gift.
        ++gift.version;
        ok = WritePushGift(db->Db(), token, gift);
    }
    if (!ok || !db->Exec("COMMIT")) {
        error = db->Message();
        db->Exec("ROLLBACK");
        return false;
    }
    return true;
}

// Reads the stored values into `fetched`, where RemoteValue does not see them until
// ActivateRemoteConfig moves them on. The number passed in has no effect here.
void LocalBackend::FetchRemoteConfig(double, std::function<void(bool ok)> done)
{
    Later(
        "fetch", "",
        [this, done] {
            std::string error;
            SqliteConnection* db = Store(error);
            if (!db) {
                done(false);
                return;
            }
            SqliteStatement select(db->Db(), "SELECT key, value FROM remote_config ORDER BY rowid");
            if (!select.Ok()) {
                done(false);
                return;
            }
            std::vector<std::pair<std::string, std::string>> rows;
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(select.Get())) == SQLITE_ROW) {
                rows.emplace_back(SqliteStatement::ColumnText(select.Get(), 0),
                                  SqliteStatement::ColumnText(select.Get(), 1));
            }
            // A scan that broke off is dropped as a whole, so an earlier complete fetch is not
            // replaced by half a list.
            if (rc != SQLITE_DONE) {
                done(false);
                return;
            }
            fetched = std::move(rows);
            done(true);
        },
        [done](const std::string&) { done(false); });
}

void LocalBackend::ActivateRemoteConfig(std::function<void(bool ok)> done)
{
    Later(
        "activate", "",
        [this, done] {
            // With nothing newly fetched the active values stay as they are, and the answer is
            // still true.
            if (fetched) {
                active = std::move(*fetched);
                fetched.reset();
            }
            activated = true;
            done(true);
        },
        [done](const std::string&) { done(false); });
}

void LocalBackend::SetRemoteDefaults(std::vector<std::pair<std::string, std::string>> values)
{
    defaults = std::move(values);
}

// Active values go before defaults. The flag in the result tells them apart: true for a stored
// value, false for a default. A key found in neither list gives an empty result.
RemoteConfigValue LocalBackend::RemoteValue(const std::string& key) const
{
    for (const auto& [name, text] : active) {
        if (name == key) {
            return {text, true};
        }
    }
    for (const auto& [name, text] : defaults) {
        if (name == key) {
            return {text, false};
        }
    }
    return {};
}

std::vector<std::string> LocalBackend::RemoteKeys() const
{
    std::vector<std::string> keys;
    std::set<std::string> seen;
    for (const auto& entry : active) {
        // The insert tells whether the name is new, so a key that is both active and a default is
        // listed once, at its active place.
        if (seen.insert(entry.first).second) {
            keys.push_back(entry.first);
        }
    }
    for (const auto& entry : defaults) {
        if (seen.insert(entry.first).second) {
            keys.push_back(entry.first);
        }
    }
    return keys;
}

// Runs the requests that are due, then looks for changes made by others. A request with a wait of
// 2 is counted down by two calls and runs in the third; a negative wait holds it until Release.
void LocalBackend::Pump()
{
    // The due work is moved out before any of it runs: a completion may queue new requests, which
    // would change `pending` during the walk. Those wait for the next Pump.
    std::vector<std::function<void()>> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->framesLeft == 0) {
            due.push_back(std::move(it->run));
            it = pending.erase(it);
        } else {
            if (it->framesLeft > 0) {
                --it->framesLeft;
            }
            ++it;
        }
    }
    for (auto& run : due) {
        // Each completion is guarded on its own, in the order in which the requests were made, so
        // one that fails does not take the rest of the frame's work with it.
        engine::RunGuarded("A backend completion", run);
    }
    RefreshListeners(true);
}

} // namespace platform
