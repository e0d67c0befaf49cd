#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/StoreFiles.h"

namespace platform {

class SqliteStatement;

// Keeps a connection's write-ahead log beside its file when the connection closes (emptied once its pages
// are in the file), so that a connection never removes by name a log that a fresh store, put in the place
// of a file set aside meanwhile, may own.
inline void KeepWriteAheadLog(sqlite3* db)
{
    int persist = 1;
    sqlite3_file_control(db, "main", SQLITE_FCNTL_PERSIST_WAL, &persist);
    sqlite3_exec(db, "PRAGMA journal_size_limit=0;", nullptr, nullptr, nullptr);
}

// Gives the store a write-ahead log, synced at every commit: a commit is on disk once it returns, with one
// sync where a rollback journal takes four. Where the log's shared index cannot be made (a file system
// without shared memory) the file keeps its rollback journal, also with full syncs. False when the file
// cannot be read as a store.
inline bool UseWriteAheadLog(sqlite3* db)
{
    KeepWriteAheadLog(db);
    return sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr) ==
           SQLITE_OK;
}

// True when nothing was ever committed to the store at `path` although its file is there: the file is
// empty (a kill during the very first write) and no log beside it holds a commit.
inline bool NeverWritten(const std::string& path)
{
    StoreFiles& files = StoreFiles::Get();
    const auto empty = std::optional<std::uintmax_t>(0);
    return files.Size(path) == empty && (!files.Exists(path + "-wal") || files.Size(path + "-wal") == empty);
}

// An open SQLite connection, closed with the object, with the statements it keeps prepared. The stores of
// the platform layer keep one for their lifetime (see KeptSqliteConnection); between their calls it holds
// no lock, so another copy of the game reads and writes the file as before.
class SqliteConnection {
public:
    SqliteConnection(const std::string& filePath, int flags) : path(filePath)
    {
        result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        if (result == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
            KeepWriteAheadLog(db);
        }
    }
    inline ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool Ok() const { return result == SQLITE_OK; }
    sqlite3* Db() const { return db; }
    std::string Message() const { return db ? sqlite3_errmsg(db) : sqlite3_errstr(result); }
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // Before a connection's first write: the write-ahead log (UseWriteAheadLog), set once per connection.
    // A file that is read only is left as it is.
    void PrepareWrites()
    {
        if (!walSet) {
            walSet = UseWriteAheadLog(db);
        }
    }

    // True when the file this connection has open is no longer the one at its path: removed, renamed or
    // replaced (for example set aside as damaged by another copy of the game).
    bool Moved() const
    {
        int moved = 0;
        if (sqlite3_file_control(db, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK) {
            moved = 0;
        }
        return moved != 0 || !StoreFiles::Get().Exists(path);
    }

    // The statement of `sql`, prepared at its first use and kept while the connection lives, ready for new
    // bindings; null when it cannot be prepared now (a missing table, say), and tried again at the next call.
    // `sql` must be a text that outlives the connection (a literal).
    inline SqliteStatement* Kept(const char* sql);
    // Resets every kept statement, so that none holds the file's read lock once a store's call is over.
    inline void Rest();

    // Moves a damaged store file, and any journal beside it, to "<path>.damaged-<n>" (the first free n)
    // and returns that name. When renaming fails, the file is copied there and removed.
    static std::string SetAside(const std::string& path)
    {
        StoreFiles& files = StoreFiles::Get();
        std::string aside;
        for (int n = 1;; ++n) {
            aside = path + ".damaged-" + std::to_string(n);
            if (!files.Exists(aside)) {
                break;
            }
        }
        if (files.Rename(path, aside)) {
            // Renaming failed (for example on a read-only folder): at least keep a copy before replacing it.
            files.Copy(path, aside);
            files.Remove(path);
        }
        // A journal left beside the damaged file belongs to it, not to the fresh store.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) {
            if (files.Exists(path + suffix)) {
                files.Rename(path + suffix, aside + suffix);
            }
        }
        return aside;
    }

private:
    std::string path;
    sqlite3* db = nullptr;
    int result = SQLITE_OK;
    bool walSet = false;
    std::vector<std::pair<const char*, std::unique_ptr<SqliteStatement>>> kept;
};

// A prepared statement, finalised with the object. Values are always bound as parameters, never pasted
// into the SQL text.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql)
    {
        ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
    }
    ~SqliteStatement() { sqlite3_finalize(stmt); }
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool Ok() const { return ok; }
    sqlite3_stmt* Get() const { return stmt; }
    // Ends a run of the statement (its rows need not all have been read) and clears its bindings.
    void Reset()
    {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    void Text(int index, const std::string& value)
    {
        sqlite3_bind_text(stmt, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    }
    void Int(int index, std::int64_t value) { sqlite3_bind_int64(stmt, index, value); }
    // Runs a statement that returns no rows, then makes it ready for new bindings.
    bool Run()
    {
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        return rc == SQLITE_DONE;
    }

    // Column readers of a statement's current row.
    static bool IsInt(sqlite3_stmt* row, int column)
    {
        return sqlite3_column_type(row, column) == SQLITE_INTEGER;
    }
    static bool IsText(sqlite3_stmt* row, int column)
    {
        return sqlite3_column_type(row, column) == SQLITE_TEXT;
    }
    static std::string ColumnText(sqlite3_stmt* row, int column)
    {
        const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
        return bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, column)))
                     : std::string();
    }

private:
    sqlite3_stmt* stmt = nullptr;
    bool ok = false;
};

SqliteConnection::~SqliteConnection()
{
    // A connection closes only once its statements are finalised.
    kept.clear();
    sqlite3_close(db);
}

SqliteStatement* SqliteConnection::Kept(const char* sql)
{
    for (auto& [text, statement] : kept) {
        if (text == sql) {
            statement->Reset();
            return statement.get();
        }
    }
    auto statement = std::make_unique<SqliteStatement>(db, sql);
    if (!statement->Ok()) {
        return nullptr;
    }
    kept.emplace_back(sql, std::move(statement));
    return kept.back().second.get();
}

void SqliteConnection::Rest()
{
    for (auto& [text, statement] : kept) {
        statement->Reset();
    }
}

// A store's connection to its file, opened at the first use and kept for the store's lifetime. It is
// opened again when the last opening failed or the file at the path is no longer the one it has open, so
// reads and writes always reach the file at the path.
class KeptSqliteConnection {
public:
    explicit KeptSqliteConnection(std::string filePath) : path(std::move(filePath)) {}

    // The connection, opened with `flags` when needed; `opened` is set when this call opened it (a store
    // checks a file's integrity then). Check Ok() before use.
    SqliteConnection& Get(int flags, bool* opened = nullptr)
    {
        if (connection && (!connection->Ok() || connection->Moved())) {
            connection.reset();
        }
        if (!connection) {
            connection = std::make_unique<SqliteConnection>(path, flags);
            if (opened) {
                *opened = true;
            }
        }
        return *connection;
    }
    // Closes the connection (before its file is set aside, for example).
    void Close() { connection.reset(); }

private:
    std::string path;
    std::unique_ptr<SqliteConnection> connection;
};

// Resets a connection's kept statements at the end of a scope.
class SqliteRest {
public:
    explicit SqliteRest(SqliteConnection& restingConnection) : connection(restingConnection) {}
    ~SqliteRest() { connection.Rest(); }
    SqliteRest(const SqliteRest&) = delete;
    SqliteRest& operator=(const SqliteRest&) = delete;

private:
    SqliteConnection& connection;
};

} // namespace platform
