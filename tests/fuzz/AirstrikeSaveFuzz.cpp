// Feeds arbitrary file contents to the airstrike save file's reader, then works the record the way the
// airstrike screen does and checks that what would be written reads back as the same record.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/base/Json.h"
#include "meta/airstrike/AirstrikeSaveManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<nlohmann::ordered_json> record = AirstrikeSaveManager::ParseRecord(text);
    if (record && !record->is_object()) {
        std::abort();
    }
    AirstrikeSaveManager::SaveJSON = record ? std::move(*record) : nlohmann::ordered_json::object();

    AirstrikeSaveManager::CheckSeen("intro-airstrike");
    AirstrikeSaveManager::GetStealthMode();
    AirstrikeSaveManager::GetTimestamp("intro");
    AirstrikeSaveManager::AddSeen("intro-airstrike");
    AirstrikeSaveManager::SetStealthMode(!AirstrikeSaveManager::GetStealthMode());
    AirstrikeSaveManager::SetTimestamp("intro", std::string(text.substr(0, 16)));
    if (!AirstrikeSaveManager::CheckSeen("intro-airstrike")) {
        std::abort();
    }

    // The text a save would write must read back as the record, whatever the record held.
    const std::string written = engine::DumpJson(AirstrikeSaveManager::SaveJSON);
    std::optional<nlohmann::ordered_json> reread = AirstrikeSaveManager::ParseRecord(written);
    if (!reread || engine::DumpJson(*reread) != written) {
        std::abort();
    }
    AirstrikeSaveManager::ResetForTests();
    return 0;
}
