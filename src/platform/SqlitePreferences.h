#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// The device's preference store, kept in an SQLite file in the data folder.
// Reads come from memory; writes are buffered and reach the file in one transaction on Save(),
// Flush() (pause, quit) and destruction, so a kill never leaves a half-written store.
// A store file that is damaged is moved aside as "<name>.corrupt-<n>", an error is logged and an
// empty store takes its place.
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

    // False when not even an empty store file could be opened: values then live in memory only.
    bool IsPersistent() const { return db != nullptr; }
    // The store file.
    const std::filesystem::path& File() const { return file; }
    // The usual store file inside a data folder.
    static std::filesystem::path DefaultFile(const std::filesystem::path& dataFolder);

private:
    void Set(const std::string& key, PreferenceValue value);
    bool Open();
    bool Load(std::string& problem);
    bool Prepare();
    void Close();
    void MoveAside();
    bool Execute(const char* sql);

    std::filesystem::path file;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* remove = nullptr;
    std::map<std::string, PreferenceValue> values;
    // Keys changed since the last write: a value to store, or none to delete.
    std::map<std::string, std::optional<PreferenceValue>> pending;
    bool clearPending = false;
};

} // namespace platform
