/*
 * Keeps the airstrike record, one JSON object in SaveJSON, and stores it as a file in the data
 * folder. Load discards the stored record when the format version differs, then reads what is
 * there. The getters and setters work on SaveJSON alone, so a change reaches the disk only when
 * SaveGame is called. When there is no usable data folder, the record goes on in memory. The
 * getters treat a missing or wrongly typed member as absent, and the setters replace it.
 */
#include "meta/airstrike/AirstrikeSaveManager.h"

#include <nlohmann/json.hpp>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "platform/Preferences.h"
#include "platform/Storage.h"

nlohmann::ordered_json AirstrikeSaveManager::SaveJSON = nlohmann::ordered_json::object();
// Once true it stays so until ResetForTests, which also keeps the warning in FolderUsable to one
// per run.
bool AirstrikeSaveManager::memoryOnly = false;

namespace {

constexpr const char* SeenKey = "seen";
constexpr const char* SawKey = "saw";
constexpr const char* StealthKey = "stealth";
constexpr const char* TimestampKey = "timestamp";

// The member as an array or object of the record, replacing a member of another kind: the record is the
// game's own, and a member it cannot use would only stop every later change.
nlohmann::ordered_json& MemberOfKind(const char* key, nlohmann::ordered_json::value_t kind)
{
    // The [] operator adds a null member when the key is missing and throws when the record is,
    // say, an array or a string, so callers run EnsureObject first. Use the returned reference at
    // once: ordered_json keeps its members in a vector, and adding another key to the record may
    // move them.
    nlohmann::ordered_json& member = AirstrikeSaveManager::SaveJSON[key];
    if (member.type() != kind) {
        if (!member.is_null()) {
            engine::Log::Warning(std::string("Airstrike save file: \"") + key +
                                 "\" had the wrong kind of value and starts afresh");
        }
        member = nlohmann::ordered_json(kind);
    }
    return member;
}

// The record must stay an object whatever a caller assigned.
void EnsureObject()
{
    if (!AirstrikeSaveManager::SaveJSON.is_object()) {
        AirstrikeSaveManager::SaveJSON = nlohmann::ordered_json::object();
    }
}

} // namespace

void AirstrikeSaveManager::Load()
{
    platform::Preferences& preferences = platform::Preferences::Get();
    if (!preferences.HasKey(VersionPreference) && preferences.LostValues()) {
        // The version went with the damaged part of the preference store, not with a format change: the
        // file is still this build's own.
        engine::Log::Warning(std::string("Airstrike save file: the preference \"") + VersionPreference +
                             "\" was lost with the damaged preferences; the file is kept");
    } else if (!preferences.HasKey(VersionPreference) ||
               preferences.GetInt(VersionPreference, 0) != AirstrikeVersion) {
        ClearGame();
    }
    // Written after the clearing, so a run that ends in between finds the old version next time
    // and clears again.
    preferences.SetInt(VersionPreference, AirstrikeVersion);
    preferences.Save();
    LoadGame();
}

bool AirstrikeSaveManager::FolderUsable()
{
    if (memoryOnly) {
        return false;
    }
    if (!platform::Storage::Get().DataFolder()) {
        memoryOnly = true;
        engine::Log::Warning(
            "Airstrike save file: no usable data folder; the record lives in memory for this run");
        return false;
    }
    return true;
}

// SaveJSON is an object on every way out. Without a data folder it keeps the members it has; a
// missing file is created at once with an empty record.
void AirstrikeSaveManager::LoadGame()
{
    if (!FolderUsable()) {
        EnsureObject();
    } else {
        const platform::Storage& storage = platform::Storage::Get();
        storage.CreateDirectory(Folder);
        if (storage.Exists(FilePath)) {
            std::optional<std::string> text = storage.ReadText(FilePath);
            std::optional<nlohmann::ordered_json> record = text ? ParseRecord(*text) : std::nullopt;
            if (record) {
                SaveJSON = std::move(*record);
            } else {
                // Kept on disk until the next save replaces it, so nothing is lost by reading it.
                engine::Log::Warning(std::string("Airstrike save file: ") + FilePath +
                                     " holds no JSON object; starting from an empty record");
                SaveJSON = nlohmann::ordered_json::object();
            }
        } else {
            SaveJSON = nlohmann::ordered_json::object();
            SaveGame(false);
        }
    }
    engine::Log::Info("LOADED LOCAL: " + engine::DumpJson(SaveJSON));
}

// False means the record is not on disk, though SaveJSON still holds it. Without a data folder no
// error is logged here, as FolderUsable has already warned.
bool AirstrikeSaveManager::SaveGame(bool /*cloudSave*/)
{
    EnsureObject();
    const std::string text = engine::DumpJson(SaveJSON);
    if (!FolderUsable()) {
        return false;
    }
    const platform::Storage& storage = platform::Storage::Get();
    if (!storage.CreateDirectory(Folder) || !storage.WriteText(FilePath, text)) {
        engine::Log::Error(std::string("Airstrike save file: could not write ") + FilePath);
        return false;
    }
    engine::Log::Info("SAVED LOCAL: " + text);
    return true;
}

void AirstrikeSaveManager::ClearGame()
{
    // Relative to the data folder: the storage refuses any removal outside it. Without a usable data
    // folder nothing on disk is touched and only the record in memory starts afresh.
    if (!FolderUsable()) {
        SaveJSON = nlohmann::ordered_json::object();
    } else if (platform::Storage::Get().Exists(Folder)) {
        platform::Storage::Get().RemoveRecursive(Folder);
    }
    // With the folder gone LoadGame finds no file, so it sets an empty record and writes it.
    LoadGame();
}

// Looks through the "seen" array for an entry such as {"saw": "a"} and skips entries of another
// shape.
bool AirstrikeSaveManager::CheckSeen(const std::string& key)
{
    auto seen = SaveJSON.is_object() ? SaveJSON.find(SeenKey) : SaveJSON.end();
    if (seen == SaveJSON.end() || !seen->is_array()) {
        return false;
    }
    for (const nlohmann::ordered_json& entry : *seen) {
        if (entry.is_object()) {
            auto saw = entry.find(SawKey);
            if (saw != entry.end() && saw->is_string() && saw->get_ref<const std::string&>() == key) {
                return true;
            }
        }
    }
    return false;
}

void AirstrikeSaveManager::AddSeen(const std::string& key)
{
    if (CheckSeen(key)) {
        return;
    }
    EnsureObject();
    // The nested braces build one object, {"saw": key}. Adding "a" twice leaves one entry, since
    // the CheckSeen test above returns first.
    MemberOfKind(SeenKey, nlohmann::ordered_json::value_t::array).push_back({{SawKey, key}});
}

bool AirstrikeSaveManager::GetStealthMode()
{
    auto stealth = SaveJSON.is_object() ? SaveJSON.find(StealthKey) : SaveJSON.end();
    // A missing or non-boolean member reads as false; the type is tested first because get would
    // throw on another kind.
    return stealth != SaveJSON.end() && stealth->is_boolean() && stealth->get<bool>();
}

void AirstrikeSaveManager::SetStealthMode(bool value)
{
    EnsureObject();
    SaveJSON[StealthKey] = value;
}

// The text comes back as stored, without being parsed as a time.
std::optional<std::string> AirstrikeSaveManager::GetTimestamp(const std::string& key)
{
    auto stamps = SaveJSON.is_object() ? SaveJSON.find(TimestampKey) : SaveJSON.end();
    if (stamps == SaveJSON.end() || !stamps->is_object()) {
        return std::nullopt;
    }
    auto stamp = stamps->find(key);
    if (stamp == stamps->end() || !stamp->is_string()) {
        return std::nullopt;
    }
    return stamp->get<std::string>();
}

void AirstrikeSaveManager::SetTimestamp(const std::string& key, const std::string& text)
{
    EnsureObject();
    MemberOfKind(TimestampKey, nlohmann::ordered_json::value_t::object)[key] = text;
}

// The callback returns true so that it drops nothing and only notes the depth. One value nested
// past MaxDepth refuses the whole text, while a depth equal to MaxDepth passes. The last argument
// of parse turns its exceptions off, so broken or empty text yields a discarded value. Valid JSON
// such as [1] is refused too, as it is no object.
std::optional<nlohmann::ordered_json> AirstrikeSaveManager::ParseRecord(std::string_view text)
{
    bool tooDeep = false;
    auto depthCheck = [&tooDeep](int depth, nlohmann::ordered_json::parse_event_t, nlohmann::ordered_json&) {
        tooDeep = tooDeep || depth > MaxDepth;
        return true;
    };
    nlohmann::ordered_json record = nlohmann::ordered_json::parse(text, depthCheck, false);
    if (tooDeep || record.is_discarded() || !record.is_object()) {
        return std::nullopt;
    }
    return record;
}

// The file on disk is untouched; clearing memoryOnly makes the next FolderUsable look for the data
// folder again.
void AirstrikeSaveManager::ResetForTests()
{
    SaveJSON = nlohmann::ordered_json::object();
    memoryOnly = false;
}
