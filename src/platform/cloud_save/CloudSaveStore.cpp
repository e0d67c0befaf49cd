/*
 * Keeps one copy of the cloud-saved values in an SQLite file with tables for meta entries, records
 * and per-device currency changes. Read checks every row it takes; on damage it moves the file
 * aside and writes what it could still read to a fresh one. WriteAll and WriteRecords share Write,
 * which replaces either everything or just the named keys in a single transaction, so a failed
 * write leaves the earlier contents in place. Both directions use the same kept connection, which
 * must be closed before the file is moved.
 */
#include "platform/cloud_save/CloudSaveStore.h"

#include "engine/base/Log.h"
#include "platform/SqliteHandles.h"

#include <limits>
#include <optional>
#include <system_error>

namespace platform {

namespace {

constexpr const char* schemaSql =
    "CREATE TABLE IF NOT EXISTS meta(name TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY, kind INTEGER NOT NULL,"
    " persistence INTEGER NOT NULL, number INTEGER NOT NULL, text TEXT NOT NULL,"
    " write_time INTEGER NOT NULL, reset_time INTEGER NOT NULL,"
    " non_negative INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS deltas(key TEXT NOT NULL, device TEXT NOT NULL,"
    " amount INTEGER NOT NULL, write_time INTEGER NOT NULL,"
    " PRIMARY KEY(key, device));";

using Connection = SqliteConnection;
using Statement = SqliteStatement;
constexpr auto& IsInt = SqliteStatement::IsInt;
constexpr auto& IsText = SqliteStatement::IsText;
constexpr auto& ColumnText = SqliteStatement::ColumnText;

// One device's summed changes of a star counter: the counter is a 32-bit value, so anything beyond
// that range was not written by the game.
bool IsPlausibleAmount(std::int64_t amount)
{
    // Both limits are included: 2147483647 is accepted and 2147483648 is refused.
    return amount >= std::numeric_limits<std::int32_t>::min() &&
           amount <= std::numeric_limits<std::int32_t>::max();
}

// Reads one record row; false when a column has the wrong type or an impossible value.
bool ReadRecordRow(sqlite3_stmt* stmt, std::string& key, CloudSaveRecord& record)
{
    // SQLite may hold any type in a column whatever its declaration, and reading text as an
    // integer would quietly convert it. Types are therefore checked before values are taken. The
    // numbers follow the column order of the SELECT in Read().
    for (int column : {1, 2, 3, 5, 6, 7}) {
        if (!IsInt(stmt, column)) {
            return false;
        }
    }
    if (!IsText(stmt, 0) || !IsText(stmt, 4)) {
        return false;
    }
    key = ColumnText(stmt, 0);
    std::int64_t kind = sqlite3_column_int64(stmt, 1);
    std::int64_t persistence = sqlite3_column_int64(stmt, 2);
    // The ranges match the enumerators, Bool 0 to Currency 3 and Latest 0 to Highest 1, so the
    // casts below yield known values. A new enumerator needs its limit raised here, or its rows
    // would be treated as damage.
    if (key.empty() || kind < 0 || kind > 3 || persistence < 0 || persistence > 1) {
        return false;
    }
    record.kind = static_cast<CloudSaveKind>(kind);
    record.persistence = static_cast<CloudSavePersistence>(persistence);
    record.number = sqlite3_column_int64(stmt, 3);
    record.text = ColumnText(stmt, 4);
    record.writeTime = sqlite3_column_int64(stmt, 5);
    record.resetTime = sqlite3_column_int64(stmt, 6);
    record.nonNegative = sqlite3_column_int64(stmt, 7) != 0;
    // By now the record is partly filled; the caller discards key and record when the result is
    // false.
    if (record.kind == CloudSaveKind::Bool && record.number != 0 && record.number != 1) {
        return false;
    }
    // Text records are exempt, since their value is in text and number carries no meaning for
    // them.
    if (record.kind != CloudSaveKind::Text && (record.number < std::numeric_limits<std::int32_t>::min() ||
                                               record.number > std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    return true;
}

} // namespace

// The store is built from the member path, because the parameter has been moved from. This needs
// path to be declared before store in the class.
CloudSaveStore::CloudSaveStore(std::string storePath) : path(std::move(storePath)), store(path) {}

CloudSaveStore::ReadResult CloudSaveStore::Read()
{
    ReadResult result;
    StoreFiles& files = StoreFiles::Get();
    // A missing file is an ordinary first start: existed stays false, nothing is logged, and the
    // caller decides whether to create the store.
    if (!files.Exists(path)) {
        return result;
    }
    // A kill during the very first write can leave an empty file behind: that is a store that was
    // never written, not a damaged one (unless its log holds the commit).
    if (NeverWritten(path)) {
        return result;
    }
    result.existed = true;
    bool damaged = false;
    std::string cause;
    {
        bool opened = false;
        // Opened without the create flag, so reading cannot bring an empty file into being. The
        // connection reference and its guard end with this block, before SetAside() closes the
        // store they refer to.
        Connection& connection = store.Get(SQLITE_OPEN_READWRITE, &opened);
        SqliteRest rest(connection);
        if (!connection.Ok()) {
            damaged = true;
            cause = connection.Message();
        } else {
            // The whole file is checked at each opening; each read still checks every row it takes.
            if (opened) {
                Statement check(connection.Db(), "PRAGMA quick_check;");
                // An intact file yields a single row reading "ok"; otherwise the rows describe the
                // problems found.
                if (!check.Ok() || sqlite3_step(check.Get()) != SQLITE_ROW ||
                    ColumnText(check.Get(), 0) != "ok") {
                    damaged = true;
                    cause = connection.Message();
                }
            }
            // Whatever is still readable is kept, even from a damaged file.
            Statement* meta = connection.Kept("SELECT name, value FROM meta;");
            // A null statement means it could not be prepared, for instance because the table is
            // missing. The other tables are still tried. Each new problem overwrites cause, so the
            // log names the last one found.
            if (!meta) {
                damaged = true;
                cause = connection.Message();
            } else {
                int rc;
                while ((rc = sqlite3_step(meta->Get())) == SQLITE_ROW) {
                    if (IsText(meta->Get(), 0) && IsText(meta->Get(), 1)) {
                        result.meta[ColumnText(meta->Get(), 0)] = ColumnText(meta->Get(), 1);
                    } else {
                        damaged = true;
                        cause = "a meta row has the wrong types";
                    }
                }
                // The loop ends on any result other than a row. Only SQLITE_DONE means the table
                // was read to its end; after an error, the rows already collected are kept.
                if (rc != SQLITE_DONE) {
                    damaged = true;
                    cause = connection.Message();
                }
            }
            // Records have to be read before deltas, because each delta is attached to a counter
            // already in the result.
            Statement* records = connection.Kept("SELECT key, kind, persistence, number, text, write_time,"
                                                 " reset_time, non_negative FROM records;");
            if (!records) {
                damaged = true;
                cause = connection.Message();
            } else {
                int rc;
                while ((rc = sqlite3_step(records->Get())) == SQLITE_ROW) {
                    std::string key;
                    CloudSaveRecord record;
                    // A bad row is left out and marks the store as damaged, but the rows after it
                    // are still read.
                    if (ReadRecordRow(records->Get(), key, record)) {
                        result.data.records[key] = std::move(record);
                    } else {
                        damaged = true;
                        cause = "a record row has the wrong types";
                    }
                }
                if (rc != SQLITE_DONE) {
                    damaged = true;
                    cause = connection.Message();
                }
            }
            Statement* deltas = connection.Kept("SELECT key, device, amount, write_time FROM deltas;");
            if (!deltas) {
                damaged = true;
                cause = connection.Message();
            } else {
                int rc;
                while ((rc = sqlite3_step(deltas->Get())) == SQLITE_ROW) {
                    sqlite3_stmt* row = deltas->Get();
                    // If a counter's record row was refused above, its deltas find no owner here
                    // and are left out as well.
                    CloudSaveRecord* owner = IsText(row, 0) ? result.data.Find(ColumnText(row, 0)) : nullptr;
                    if (owner && owner->kind == CloudSaveKind::Currency && IsText(row, 1) && IsInt(row, 2) &&
                        IsInt(row, 3) && IsPlausibleAmount(sqlite3_column_int64(row, 2))) {
                        owner->deltas[ColumnText(row, 1)] = {sqlite3_column_int64(row, 2),
                                                             sqlite3_column_int64(row, 3)};
                    } else {
                        damaged = true;
                        cause = "a currency row has the wrong types, an impossible amount or no counter";
                    }
                }
                if (rc != SQLITE_DONE) {
                    damaged = true;
                    cause = connection.Message();
                }
            }
        }
    }
    if (damaged) {
        result.damaged = true;
        // The file is moved before the rewrite, so the damaged original survives under asidePath
        // and WriteAll starts with a new file.
        result.asidePath = SetAside();
        engine::Log::Error("Cloud save store \"" + path + "\" could not be read (" + cause +
                           "); moved to \"" + result.asidePath +
                           "\" and started again from what was readable and defaults");
        // The result still says damaged, although the store is usable again, so callers can tell
        // salvaged data from a normal read.
        WriteAll(result.data, result.meta);
    }
    return result;
}

std::string CloudSaveStore::SetAside()
{
    // Closing first lets the next write open a new file at path instead of going on with the one
    // that was moved.
    store.Close();
    return SqliteConnection::SetAside(path);
}

bool CloudSaveStore::WriteAll(const CloudSaveData& data, const Meta& meta)
{
    // Null keys mean a full replacement: records absent from data disappear from the file.
    return Write(data, nullptr, meta);
}

bool CloudSaveStore::WriteRecords(const CloudSaveData& data, const std::vector<std::string>& keys,
                                  const Meta& meta)
{
    return Write(data, &keys, meta);
}

bool CloudSaveStore::Write(const CloudSaveData& data, const std::vector<std::string>* keys, const Meta& meta)
{
    // A failing disk is reported once, not on every retry.
    auto report = [this](const std::string& message) {
        // Ten failures in a row give one line. A successful commit clears the flag, so a later
        // failure is reported again.
        if (!failing) {
            std::string line = "Cloud save store \"" + path + "\" could not be written: " + message;
            if (reporter) {
                reporter(std::move(line));
            } else {
                engine::Log::Error(line);
            }
        }
        failing = true;
        return false;
    };
    Connection& connection = store.Get(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    SqliteRest rest(connection);
    // The cloud-save copies keep their rollback journal: a copy another device replaces or spoils under an
    // open connection must show at the next read, and with a write-ahead log that read would be answered
    // from the log instead of the file.
    if (!connection.Ok() || !connection.Exec("BEGIN IMMEDIATE;")) {
        return report(connection.Message());
    }
    auto fail = [&]() {
        // The message is fetched before the rollback, because running another statement can
        // replace the connection's last error.
        std::string message = connection.Message();
        connection.Exec("ROLLBACK;");
        return report(message);
    };
    // The tables must exist before the statements below are prepared, as SQLite resolves table
    // names at that point. Being inside the transaction, newly created tables also vanish if the
    // write fails.
    if (!connection.Exec(schemaSql)) {
        return fail();
    }
    if (!keys && (!connection.Exec("DELETE FROM records;") || !connection.Exec("DELETE FROM deltas;"))) {
        return fail();
    }
    // Meta is replaced as a whole even when only some records are written, so callers must pass
    // every entry they want to keep.
    if (!connection.Exec("DELETE FROM meta;")) {
        return fail();
    }
    Statement* insertMetaKept = connection.Kept("INSERT INTO meta(name, value) VALUES(?, ?);");
    Statement* insertRecordKept = connection.Kept("INSERT OR REPLACE INTO records(key, kind, persistence,"
                                                  " number, text, write_time, reset_time, non_negative)"
                                                  " VALUES(?, ?, ?, ?, ?, ?, ?, ?);");
    Statement* deleteRecordKept = connection.Kept("DELETE FROM records WHERE key = ?;");
    Statement* deleteDeltasKept = connection.Kept("DELETE FROM deltas WHERE key = ?;");
    Statement* insertDeltaKept =
        connection.Kept("INSERT INTO deltas(key, device, amount, write_time) VALUES(?, ?, ?, ?);");
    if (!insertMetaKept || !insertRecordKept || !deleteRecordKept || !deleteDeltasKept || !insertDeltaKept) {
        return fail();
    }
    Statement& insertMeta = *insertMetaKept;
    Statement& insertRecord = *insertRecordKept;
    Statement& deleteRecord = *deleteRecordKept;
    Statement& deleteDeltas = *deleteDeltasKept;
    Statement& insertDelta = *insertDeltaKept;
    for (const auto& [name, value] : meta) {
        insertMeta.Text(1, name);
        insertMeta.Text(2, value);
        if (!insertMeta.Run()) {
            return fail();
        }
    }
    auto writeKey = [&](const std::string& key) {
        // A full write has already emptied the table. Otherwise the key's old rows must go first:
        // a device dropped by a reset would linger, and inserting an existing key and device pair
        // would break the primary key.
        if (keys) {
            deleteDeltas.Text(1, key);
            if (!deleteDeltas.Run()) {
                return false;
            }
        }
        const CloudSaveRecord* record = data.Find(key);
        // A listed key that data no longer holds is removed from the file. This arises only with a
        // key list, as a full write walks the records themselves.
        if (!record) {
            deleteRecord.Text(1, key);
            return deleteRecord.Run();
        }
        // An existing row for the key is replaced. A key listed twice does no harm, since its
        // deltas are deleted again before they are inserted.
        insertRecord.Text(1, key);
        insertRecord.Int(2, static_cast<int>(record->kind));
        insertRecord.Int(3, static_cast<int>(record->persistence));
        insertRecord.Int(4, record->number);
        insertRecord.Text(5, record->text);
        insertRecord.Int(6, record->writeTime);
        insertRecord.Int(7, record->resetTime);
        insertRecord.Int(8, record->nonNegative ? 1 : 0);
        if (!insertRecord.Run()) {
            return false;
        }
        for (const auto& [device, delta] : record->deltas) {
            insertDelta.Text(1, key);
            insertDelta.Text(2, device);
            insertDelta.Int(3, delta.amount);
            insertDelta.Int(4, delta.writeTime);
            if (!insertDelta.Run()) {
                return false;
            }
        }
        return true;
    };
    if (keys) {
        for (const auto& key : *keys) {
            // The helper only returns false; the rollback is done here, so keys written earlier in
            // this call are undone too.
            if (!writeKey(key)) {
                return fail();
            }
        }
    } else {
        for (const auto& [key, record] : data.records) {
            if (!writeKey(key)) {
                return fail();
            }
        }
    }
    // A commit can still fail, for example on a full disk, so it gets the same rollback and report
    // as the other steps.
    if (!connection.Exec("COMMIT;")) {
        return fail();
    }
    // Cleared only after the commit, the point from which the new contents count as stored.
    failing = false;
    return true;
}

} // namespace platform
