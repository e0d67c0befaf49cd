/*
 * Serves preferences from a map in memory that is filled from a SQLite file once, at construction.
 * Setters and deletes change the map at once and note the change as pending; Save writes the
 * pending changes in one transaction, and the destructor saves a last time. A damaged file or row
 * is moved or copied aside, and what could be read lives on in the store. When no usable file can
 * be had, db stays null and everything works in memory only.
 */
#include "platform/SqlitePreferences.h"

#include <cmath>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "engine/base/Log.h"
#include "platform/SqliteHandles.h"
#include "platform/StoreFiles.h"

namespace platform {

namespace {

// Type codes stored with each value.
constexpr int intType = 0;
constexpr int floatType = 1;
constexpr int textType = 2;
// Kept under floatType as text; ReadRow accepts exactly this text and turns it back into a quiet
// NaN.
constexpr const char* nanText = "NaN";

// SQLite hands back a null connection only when it could not allocate one, hence the fixed text.
std::string SqliteMessage(sqlite3* db)
{
    return db ? sqlite3_errmsg(db) : "out of memory";
}

} // namespace

std::filesystem::path SqlitePreferences::DefaultFile(const std::filesystem::path& dataFolder)
{
    return dataFolder / "preferences.sqlite";
}

// Ends in one of three states: the file is in use (possibly with bad rows set aside), a fresh file
// took the place of a damaged one, or db is null and nothing reaches the disk.
SqlitePreferences::SqlitePreferences(std::filesystem::path storeFile) : file(std::move(storeFile))
{
    // Not looked at: if the folder is missing, Open fails and that is reported.
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    // Both checks come before Open, which creates a missing file and writes the table into it, so
    // afterwards a new or empty store would look like a used one.
    bool existed = StoreFiles::Get().Size(file.string()).has_value();
    // An empty file (with no commit in its log) is a store whose first write never happened (a kill at the
    // very first start) or one that lost everything: a new store either way, but nothing absent from it
    // says what the player did.
    bool emptied = existed && NeverWritten(file.string());
    std::string problem;
    std::vector<long long> unreadable;
    if (Open() && Load(problem, unreadable) && Prepare()) {
        if (emptied) {
            lostValues = true;
            engine::Log::Info("Preferences store " + file.string() + " was empty; it starts as a new store");
        }
        // Load can succeed and still list bad rows; then the file itself is sound and only those
        // rows have to go.
        if (!unreadable.empty()) {
            lostValues = true;
            SetAsideRows(unreadable, problem);
        }
        return;
    }
    // Only a file whose content is bad is moved aside; a busy or unreadable one is left alone.
    int code = db ? (sqlite3_errcode(db) & 0xFF) : SQLITE_NOMEM;
    // Open turns extended result codes on, so the mask above brings them back to the primary code:
    // SQLITE_IOERR_READ, 266, becomes 10, SQLITE_IOERR, which is not damage. SQLITE_ERROR counts
    // as damage because a table with other columns makes the SELECT fail with it.
    bool damaged =
        !problem.empty() || code == SQLITE_CORRUPT || code == SQLITE_NOTADB || code == SQLITE_ERROR;
    // The message belongs to the connection, so it is taken before Close.
    if (problem.empty()) {
        problem = SqliteMessage(db);
    }
    std::map<std::string, PreferenceValue> readable = std::move(values);
    values.clear();
    Close();
    // From here db is null, so Save returns early and the file at the path is not touched again by
    // this object.
    if (!existed || !damaged) {
        engine::Log::Error("Preferences store " + file.string() + " could not be opened (" + problem +
                           "); preferences are kept in memory only");
        return;
    }
    lostValues = true;
    std::string aside = MoveAside();
    engine::Log::Error("Preferences store " + file.string() + " could not be read (" + problem + "); " +
                       (aside.empty() ? std::string("it could not be kept") : "it is kept as " + aside) +
                       " and the game goes on with the " + std::to_string(readable.size()) +
                       " preferences that could still be read");
    // Separate variables, so that the second attempt is reported with its own reason and not that
    // of the damaged file.
    std::string again;
    std::vector<long long> ignored;
    if (Open() && Load(again, ignored) && Prepare()) {
        // What could still be read goes into the fresh store.
        for (auto& [key, value] : readable) {
            // Loaded rows are not pending, but these must be written to a new file, so they go
            // through Set, which records them for the Save below.
            Set(key, std::move(value));
        }
        Save();
        return;
    }
    engine::Log::Error("Preferences store " + file.string() + " could not be created (" +
                       (again.empty() ? SqliteMessage(db) : again) +
                       "); preferences are kept in memory only");
    // The loop above did not run on this path, so readable is still whole and serves the rest of
    // the session.
    values = std::move(readable);
    Close();
}

// Save needs the connection and its prepared statements, so it comes before Close.
SqlitePreferences::~SqlitePreferences()
{
    Save();
    Close();
}

// On failure db may still be set: the constructor reads the error code from it and then calls
// Close.
bool SqlitePreferences::Open()
{
    // NOMUTEX leaves out SQLite's own locking of the connection, so two threads must not use this
    // object at the same time.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        return false;
    }
    sqlite3_extended_result_codes(db, 1);
    // Another copy of the game may hold the file for a moment while it commits.
    sqlite3_busy_timeout(db, 2000);
    // Each commit lands whole or not at all, and is on disk once it returns.
    return UseWriteAheadLog(db) &&
           Execute("CREATE TABLE IF NOT EXISTS preferences ("
                   "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL)");
}

// Reports in three ways: false with a problem means the file is damaged, false without one leaves
// the SQLite error code to decide, and true with a problem means that only the rows in
// `unreadable` are bad.
bool SqlitePreferences::Load(std::string& problem, std::vector<long long>& unreadable)
{
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return false;
    }
    // A sound file gives the single row "ok"; otherwise the rows describe what is wrong.
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);

    // Every row that can be read is kept, even from a damaged file.
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT rowid, key, type, value FROM preferences", -1, &select, nullptr) !=
        SQLITE_OK) {
        if (!healthy) {
            problem = "the file is damaged";
        }
        return false;
    }
    std::string rowProblem;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        std::string why = ReadRow(select);
        if (!why.empty()) {
            // Rows are remembered by rowid, since the key itself may be the malformed part. Of
            // several reasons the last one is reported.
            unreadable.push_back(sqlite3_column_int64(select, 0));
            rowProblem = why;
        }
    }
    sqlite3_finalize(select);
    // Rows read before the scan broke off stay in `values`, from where the constructor carries
    // them into the fresh store.
    if (!healthy || step != SQLITE_DONE) {
        problem = "the file is damaged";
        return false;
    }
    problem = rowProblem;
    return true;
}

// Puts one row into `values` and returns an empty text, or returns the reason and stores nothing.
// The value column has no declared type, so SQLite keeps what was bound: 3.0 comes back as
// SQLITE_FLOAT, not as an integer, and type code and storage class can be compared strictly.
std::string SqlitePreferences::ReadRow(sqlite3_stmt* select)
{
    if (sqlite3_column_type(select, 1) != SQLITE_TEXT || sqlite3_column_type(select, 2) != SQLITE_INTEGER) {
        return "a row has a malformed key or type";
    }
    // The explicit length keeps zero bytes inside a key; the byte count is asked for after the
    // text, as SQLite advises.
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 1)),
                    static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
    long long type = sqlite3_column_int64(select, 2);
    int storage = sqlite3_column_type(select, 3);
    if (type == intType && storage == SQLITE_INTEGER) {
        long long whole = sqlite3_column_int64(select, 3);
        // SQLite integers have 64 bits. A stored 2147483648 is refused here instead of wrapping to
        // a negative int.
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) {
            return "an int value is out of range";
        }
        values[key] = static_cast<int>(whole);
    } else if (type == floatType && storage == SQLITE_FLOAT) {
        values[key] = static_cast<float>(sqlite3_column_double(select, 3));
    } else if (type == floatType && storage == SQLITE_TEXT &&
               std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 3))) == nanText) {
        values[key] = std::numeric_limits<float>::quiet_NaN();
    } else if (type == textType && storage == SQLITE_TEXT) {
        values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 3)),
                                  static_cast<std::size_t>(sqlite3_column_bytes(select, 3)));
    } else {
        return "a value does not match its type";
    }
    return {};
}

// Copies the whole file first and then deletes the bad rows in one transaction. If the deletion
// fails, the rows stay in the file, were never put into `values`, and are found again at the next
// start.
void SqlitePreferences::SetAsideRows(const std::vector<long long>& rows, const std::string& problem)
{
    std::filesystem::path copy = NextAsidePath();
    // The copy is of the file alone: what the log holds goes into the file first.
    Execute("PRAGMA wal_checkpoint(TRUNCATE)");
    std::error_code error = StoreFiles::Get().Copy(file.string(), copy.string());
    std::string kept =
        error ? "no copy could be kept (" + error.message() + ")" : "a copy is kept as " + copy.string();
    bool removed = Execute("BEGIN IMMEDIATE");
    sqlite3_stmt* drop = nullptr;
    removed = removed && sqlite3_prepare_v2(db, "DELETE FROM preferences WHERE rowid = ?1", -1, &drop,
                                            nullptr) == SQLITE_OK;
    // `removed` carries the first failure through: the loop stops, COMMIT is skipped and the
    // rollback below undoes the earlier deletions.
    for (std::size_t i = 0; removed && i < rows.size(); ++i) {
        sqlite3_reset(drop);
        sqlite3_bind_int64(drop, 1, rows[i]);
        removed = sqlite3_step(drop) == SQLITE_DONE;
    }
    sqlite3_finalize(drop);
    removed = removed && Execute("COMMIT");
    if (!removed) {
        Execute("ROLLBACK");
    }
    const bool one = rows.size() == 1;
    engine::Log::Error("Preferences store " + file.string() + ": " + std::to_string(rows.size()) +
                       (one ? " entry" : " entries") + " could not be read (" + problem + ") and " +
                       (one ? "was " : "were ") + (removed ? "set aside" : "skipped") + "; " + kept +
                       "; every other preference is kept");
}

// Needs the table that Open creates, since SQLite checks table and column names when preparing. If
// only one statement can be prepared, Close still releases it.
bool SqlitePreferences::Prepare()
{
    const char* upsertSql = "INSERT INTO preferences (key, type, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
    return sqlite3_prepare_v2(db, upsertSql, -1, &upsert, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v2(db, "DELETE FROM preferences WHERE key = ?1", -1, &remove, nullptr) ==
               SQLITE_OK;
}

// May be called repeatedly, as after a failed start and again in the destructor: finalising null
// does nothing, and the pointers are nulled so nothing is released twice.
void SqlitePreferences::Close()
{
    sqlite3_finalize(upsert);
    sqlite3_finalize(remove);
    upsert = nullptr;
    remove = nullptr;
    if (db) {
        sqlite3_close_v2(db);
        db = nullptr;
    }
}

// With "preferences.sqlite.corrupt-1" present, the first round finds it taken and the second
// returns "preferences.sqlite.corrupt-2". The search ends at 9999.
std::filesystem::path SqlitePreferences::NextAsidePath() const
{
    int n = 1;
    std::filesystem::path aside;
    do {
        aside = file;
        aside += ".corrupt-" + std::to_string(n++);
    } while (StoreFiles::Get().Exists(aside.string()) && n < 10000);
    return aside;
}

// Call it after Close, so that this object no longer has the file open. An empty result means that
// the rename failed and no copy was kept.
std::string SqlitePreferences::MoveAside()
{
    StoreFiles& files = StoreFiles::Get();
    std::filesystem::path aside = NextAsidePath();
    if (std::error_code error = files.Rename(file.string(), aside.string())) {
        engine::Log::Error("Preferences store " + file.string() +
                           " could not be moved aside: " + error.message());
        files.Remove(file.string());
        return {};
    }
    // A journal left beside the damaged file belongs to it; keep the pair together.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        std::filesystem::path companion = file;
        companion += suffix;
        if (files.Exists(companion.string())) {
            // SQLite finds a log by the database's name plus suffix, so the suffix goes last:
            // "preferences.sqlite.corrupt-1-wal".
            std::filesystem::path companionAside = aside;
            companionAside += suffix;
            files.Rename(companion.string(), companionAside.string());
        }
    }
    return aside.string();
}

bool SqlitePreferences::Execute(const char* sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Types are not converted: a key that holds a float or a text gives the default here, just as a
// missing key does. The other getters follow the same rule.
int SqlitePreferences::GetInt(const std::string& key, int defaultValue)
{
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                         : defaultValue;
}

float SqlitePreferences::GetFloat(const std::string& key, float defaultValue)
{
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                           : defaultValue;
}

std::string SqlitePreferences::GetString(const std::string& key, const std::string& defaultValue)
{
    auto it = values.find(key);
    return it != values.end() && std::holds_alternative<std::string>(it->second)
               ? std::get<std::string>(it->second)
               : defaultValue;
}

void SqlitePreferences::Set(const std::string& key, PreferenceValue value)
{
    // Copied here first, because the next line moves the value away.
    values[key] = value;
    pending[key] = std::move(value);
}

// An empty optional stands for a deletion still to be written. It replaces an unsaved Set of the
// same key, and for a key that is not in the table the DELETE simply matches no row.
void SqlitePreferences::DeleteKey(const std::string& key)
{
    values.erase(key);
    pending[key] = std::nullopt;
}

// Earlier pending changes no longer matter, while later ones must survive. After Set a, DeleteAll,
// Set b, the next Save empties the table and then writes only b.
void SqlitePreferences::DeleteAll()
{
    values.clear();
    pending.clear();
    clearPending = true;
}

// Writes all pending changes or none. After a failure they stay pending, so the next Save tries
// them again.
void SqlitePreferences::Save()
{
    if (!db || (pending.empty() && !clearPending)) {
        return;
    }
    // IMMEDIATE takes the write lock at the start, so waiting for another copy of the game happens
    // here, up to the busy timeout, and not halfway through the changes.
    bool ok = Execute("BEGIN IMMEDIATE");
    // Must come before the loop, or it would delete what was set after DeleteAll.
    if (ok && clearPending) {
        ok = Execute("DELETE FROM preferences");
    }
    for (auto it = pending.begin(); ok && it != pending.end(); ++it) {
        const std::string& key = it->first;
        sqlite3_stmt* statement = it->second ? upsert : remove;
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        // SQLITE_STATIC makes SQLite read the bytes in place. They belong to `pending`, which does
        // not change before the statement has run.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it->second) {
            const PreferenceValue& value = *it->second;
            if (const int* whole = std::get_if<int>(&value)) {
                sqlite3_bind_int(statement, 2, intType);
                sqlite3_bind_int(statement, 3, *whole);
            } else if (const float* real = std::get_if<float>(&value)) {
                sqlite3_bind_int(statement, 2, floatType);
                if (std::isnan(*real)) {
                    // SQLite turns a NaN into NULL; keep it as a marker text instead.
                    sqlite3_bind_text(statement, 3, nanText, -1, SQLITE_STATIC);
                } else {
                    // Widening a float to double is exact, so the cast back in ReadRow gives the
                    // same float.
                    sqlite3_bind_double(statement, 3, static_cast<double>(*real));
                }
            } else {
                const std::string& text = std::get<std::string>(value);
                sqlite3_bind_int(statement, 2, textType);
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        ok = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_reset(statement);
    }
    if (ok && Execute("COMMIT")) {
        pending.clear();
        clearPending = false;
        return;
    }
    // Logged before the rollback, which would replace the connection's error message with its own
    // result.
    engine::Log::Error("Preferences could not be saved: " + SqliteMessage(db));
    Execute("ROLLBACK");
}

} // namespace platform
