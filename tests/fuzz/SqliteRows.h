#pragma once

// Shared set-up of the harnesses whose parser reads a SQLite store: the store is written from the input,
// either as the file's bytes or as rows laid into the tables the reader knows, into the in-memory files
// (MemoryFiles) that the stores then open.

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "FuzzSupport.h"
#include "MemoryFiles.h"

namespace fuzz {

// One table of a store: its name and its columns' names, as the reader names them ("key, value").
struct SqliteTable {
    const char* name;
    const char* columns;

    int Count() const
    {
        int count = 1;
        for (const char* c = columns; *c != '\0'; ++c) {
            count += *c == ',' ? 1 : 0;
        }
        return count;
    }
};

// Writes a SQLite file at `file` from `rows`: one row per part cut at the zero bytes; a row's first byte
// picks its table (modulo the count) and the rest is cut at byte 1 into its columns (missing ones
// NULL). A column that starts with byte 2 is an integer (the rest read as decimal), 3 a real, 4 a blob
// of the rest, 5 NULL; any other column is text. The tables have no types, keys or NOT NULL, so rows a
// hand-made or foreign store may hold (duplicates, wrong types) reach the reader.
// The bytes of a store holding `tables`, empty, made once per process for each set of tables.
inline const std::string& EmptySqliteTables(const std::vector<SqliteTable>& tables)
{
    static std::map<std::string, std::string> made;
    std::string schema;
    for (const SqliteTable& table : tables) {
        schema += "CREATE TABLE " + std::string(table.name) + "(" + table.columns + ");";
    }
    auto it = made.find(schema);
    if (it != made.end()) {
        return it->second;
    }
    const std::string file = "/fuzz-empty-tables.db";
    MemoryFiles& files = MemoryFiles::Get();
    files.Remove(file);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db, ("PRAGMA journal_mode=OFF;" + schema).c_str(), nullptr, nullptr, nullptr) !=
            SQLITE_OK) {
        std::abort();
    }
    sqlite3_close(db);
    std::string bytes = files.Read(file);
    files.Remove(file);
    return made.emplace(schema, std::move(bytes)).first->second;
}

inline void WriteSqliteRows(const std::filesystem::path& file, const std::vector<SqliteTable>& tables,
                            std::string_view rows)
{
    // The tables come from a store made once per process; only the rows are written per input.
    const std::string& empty = EmptySqliteTables(tables);
    MemoryFiles::Get().Write(file.string(), empty);
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK) {
        std::abort();
    }
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;", nullptr, nullptr, nullptr);
    std::vector<sqlite3_stmt*> inserts;
    for (const SqliteTable& table : tables) {
        std::string marks;
        for (int c = 0; c < table.Count(); ++c) {
            marks += c > 0 ? ", ?" : "?";
        }
        const std::string insert = "INSERT INTO " + std::string(table.name) + " VALUES(" + marks + ");";
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, insert.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            std::abort();
        }
        inserts.push_back(statement);
    }
    std::size_t start = 0;
    while (!tables.empty() && start < rows.size()) {
        std::size_t end = rows.find('\0', start);
        if (end == std::string_view::npos) {
            end = rows.size();
        }
        const std::string_view row = rows.substr(start, end - start);
        start = end + 1;
        if (row.empty()) {
            continue;
        }
        const std::size_t which = static_cast<unsigned char>(row[0]) % tables.size();
        sqlite3_stmt* statement = inserts[which];
        std::string_view rest = row.substr(1);
        bool more = true;
        for (int c = 0; c < tables[which].Count(); ++c) {
            if (!more) {
                sqlite3_bind_null(statement, c + 1);
                continue;
            }
            const std::size_t cut = rest.find('\1');
            more = cut != std::string_view::npos;
            const std::string_view column = rest.substr(0, cut);
            rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
            const int index = c + 1;
            const char kind = column.empty() ? '\0' : column[0];
            const std::string value(kind >= '\2' && kind <= '\5' ? column.substr(1) : column);
            if (kind == '\2') {
                sqlite3_bind_int64(statement, index, std::strtoll(value.c_str(), nullptr, 10));
            } else if (kind == '\3') {
                sqlite3_bind_double(statement, index, std::strtod(value.c_str(), nullptr));
            } else if (kind == '\4') {
                sqlite3_bind_blob(statement, index, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
            } else if (kind == '\5') {
                sqlite3_bind_null(statement, index);
            } else {
                sqlite3_bind_text(statement, index, value.data(), static_cast<int>(value.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    for (sqlite3_stmt* statement : inserts) {
        sqlite3_finalize(statement);
    }
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Writes the store at `file` from the input: a first byte with its low bit clear takes the rest as the
// file's bytes, else as rows (WriteSqliteRows).
inline void WriteSqliteStore(const std::filesystem::path& file, const std::vector<SqliteTable>& tables,
                             std::string_view input)
{
    if (input.empty()) {
        MemoryFiles::Get().Remove(file.string());
        return;
    }
    if ((static_cast<unsigned char>(input[0]) & 1) == 0) {
        MemoryFiles::Get().Write(file.string(), input.substr(1));
        return;
    }
    WriteSqliteRows(file, tables, input.substr(1));
}

} // namespace fuzz
