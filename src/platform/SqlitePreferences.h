#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The device's preference store, kept in an SQLite file in the data folder.
// Reads come from memory; writes are buffered and reach the file in one transaction on Save(),
// Flush() (pause, quit) and destruction, so a kill never leaves a half-written store.
// Rows that cannot be read (an unknown type, a value of the wrong type) are dropped from the store
// with one error line, after a copy of the file was kept as "<name>.corrupt-<n>"; every other row
// stays. A store file that is damaged as a whole is moved aside under the same name, an error is
// logged and a fresh store takes its place with whatever could still be read.
class SqlitePreferences final : public Preferences {
public:
    // Opens or creates the store file (its folder is created when missing).
    explicit SqlitePreferences(std::filesystem::path file);
    // Writes pending values.
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int GetInt(const std::string& key, int defaultValue = 0) override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") override;
    void SetInt(const std::string& key, int value) override { Set(key, value); }
    void SetFloat(const std::string& key, float value) override { Set(key, value); }
    void SetString(const std::string& key, const std::string& value) override { Set(key, value); }
    bool HasKey(const std::string& key) override { return values.count(key) > 0; }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // Writes pending values in one transaction; on failure they stay pending and an error is logged.
    void Save() override;

    bool LostValues() const override { return lostValues; }

    // False when not even an empty store file could be opened: values then live in memory only.
    bool IsPersistent() const { return db != nullptr; }
    // The store file.
    const std::filesystem::path& File() const { return file; }
    // The usual store file inside a data folder.
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataFolder);

private:
    void Set(const std::string& key, PreferenceValue value);
    bool Open();
    // Reads every readable row into `values`; the rows that cannot be read go to `unreadable` (their
    // row ids) with the reason in `problem`. False when the file cannot be read as a whole.
    bool Load(std::string& problem, std::vector<long long>& unreadable);
    // Reads one row into `values`; the reason when it cannot, else empty.
    std::string ReadRow(sqlite3_stmt* select);
    // Keeps a copy of the file, then drops the unreadable rows from it.
    void SetAsideRows(const std::vector<long long>& rows, const std::string& problem);
    bool Prepare();
    void Close();
    std::filesystem::path NextAsidePath() const;
    // Moves the file (and its journal) aside; the new path, or empty when it could not be moved.
    std::string MoveAside();
    bool Execute(const char* sql);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::map<std::string, PreferenceValue> values;
    // Keys changed since the last write: a value to store, or none to delete.
    std::map<std::string, std::optional<PreferenceValue>> pending;
    bool clearPending = false;
    bool lostValues = false;
};

} // namespace platform
