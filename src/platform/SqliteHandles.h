#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "platform/StoreFiles.h"

namespace platform {

// An open SQLite connection, closed with the object. The stores of the platform layer open one per
// read or write, so a file is never held between frames.
class SqliteConnection {
public:
    SqliteConnection(const std::string& path, int flags)
    {
        result = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
        if (result == SQLITE_OK) {
            sqlite3_busy_timeout(db, 1000);
        }
    }
    ~SqliteConnection() { sqlite3_close(db); }
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    bool Ok() const { return result == SQLITE_OK; }
    sqlite3* Db() const { return db; }
    std::string Message() const { return db ? sqlite3_errmsg(db) : sqlite3_errstr(result); }
    bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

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
    sqlite3* db = nullptr;
    int result = SQLITE_OK;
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

} // namespace platform
