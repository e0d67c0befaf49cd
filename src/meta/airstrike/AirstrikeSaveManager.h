#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// The airstrike screen's few local facts, kept in one JSON file on the device: the one-time steps the
// player has seen ("seen", a list of {"saw": key}), the stealth flag ("stealth") and time stamps by key
// ("timestamp"). The file is "localuser/AirstrikeSaveGame.json" in the data folder and is not part of
// the cloud-saved state. The preference "airstrike-version" holds the file's format version: any other
// value, or none, wipes the "localuser" folder at start-up.
//
// Static only; main thread. The record is loaded once by the start-up hook before the splash and lives
// in memory for the app run; the mutators change only the memory copy and the caller saves. Members the
// game does not know stay in the record, in their order, and go back to the file on every save. Without a
// usable data folder nothing is deleted or written and the record lives in memory only.
class AirstrikeSaveManager {
public:
    AirstrikeSaveManager() = delete;

    // The whole record, an empty object before the first load.
    static nlohmann::ordered_json SaveJSON;
    // Format version of the file this build writes.
    static constexpr int AirstrikeVersion = 1;
    // The preference that holds the stored file's format version.
    static constexpr const char* VersionPreference = "airstrike-version";
    // The folder, relative to the data folder, and the file in it.
    static constexpr const char* Folder = "localuser";
    static constexpr const char* FilePath = "localuser/AirstrikeSaveGame.json";

    // Start-up hook (before the splash): wipes the folder when the stored version is missing or not
    // AirstrikeVersion, stores AirstrikeVersion, then loads the record. A version missing because the
    // preference store was damaged wipes nothing.
    static void Load();
    // Reads the file into SaveJSON; without a file, the record becomes {} and is written at once. A file
    // that is empty or holds no JSON object reads as {} (logged) and is replaced by the next save.
    static void LoadGame();
    // Writes SaveJSON to the file, replacing it whole (atomically). The flag is unused (callers pass
    // false). False when the write failed (logged); the record in memory keeps its changes.
    static bool SaveGame(bool cloudSave = false);
    // Deletes the folder with everything in it, then LoadGame.
    static void ClearGame();

    // True when some element of "seen" has a "saw" equal to the key (exact, case-sensitive).
    static bool CheckSeen(const std::string& key);
    // Appends {"saw": key} to "seen" (creating it) unless the key is already seen.
    static void AddSeen(const std::string& key);
    // "stealth" as a boolean; false when absent or not a boolean.
    static bool GetStealthMode();
    static void SetStealthMode(bool value);
    // The text stored under the key in "timestamp"; none when absent or not a text.
    static std::optional<std::string> GetTimestamp(const std::string& key);
    // Stores the text under the key in "timestamp" (creating it).
    static void SetTimestamp(const std::string& key, const std::string& text);

    // The record a file's text holds: its JSON object, or none when the text is empty, malformed, nested
    // deeper than MaxDepth or not an object. Pure: no files, no log.
    static std::optional<nlohmann::ordered_json> ParseRecord(std::string_view text);
    // Deepest nesting of arrays and objects a file may hold.
    static constexpr int MaxDepth = 64;

    // Forgets the record and the memory-only state (tests).
    static void ResetForTests();

private:
    // True when the data folder can be used; the first failure is logged once and remembered.
    static bool FolderUsable();
    static bool memoryOnly;
};
