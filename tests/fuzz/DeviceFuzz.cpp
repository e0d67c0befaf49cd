// What the device layer reads from the machine: the device id file of the data folder, the locale, time
// zone and folders of the environment, then the language the string tables are picked by and a relative
// path taken into the data folder. The id is always 32 hexadecimal digits and the same on the next start;
// folders from the environment are absolute; the string table's name never leaves the localisation
// folder and a relative path never leaves the data folder.

#include <cstdlib>
#include <memory>

#include "FuzzSupport.h"
#include "engine/base/Numbers.h"
#include "platform/Device.h"
#include "platform/Settings.h"
#include "platform/Storage.h"
#include "presentation/QuarvelLocalization.h"

namespace {

bool IsId(const std::string& id)
{
    if (id.size() != 32) {
        return false;
    }
    for (char c : id) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

bool IsTableName(const std::string& name)
{
    for (char c : name) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' ||
              c == '_')) {
            return false;
        }
    }
    return !name.empty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The device id file, the locale (LC_ALL), the time zone (TZ), the folders (XDG_*_HOME) and a relative
    // path.
    const std::vector<std::string> parts = fuzz::Parts(data, size, 5);
    fuzz::Scratch().Clear();
    if (!parts[0].empty()) {
        fuzz::Scratch().Write("device-id", parts[0]);
    }
    ::setenv("LC_ALL", parts[1].c_str(), 1);
    ::setenv("TZ", parts[2].c_str(), 1);

    platform::DeviceOverrides overrides;
    overrides.dataDir = fuzz::Scratch().Path().string();
    overrides.memoryMb = 2048;
    auto device = std::make_unique<platform::Device>(overrides);
    const std::string id = device->UniqueId();
    if (!IsId(id) || platform::Device(overrides).UniqueId() != id) {
        std::abort();
    }
    (void)device->TimeZone();
    (void)engine::GroupSeparatorForLanguage(device->LanguageCode());
    platform::Device::Install(std::move(device));

    QuarvelLocalization::ResetForTests();
    if (!IsTableName(QuarvelLocalization::GetSettingsLanguage())) {
        std::abort();
    }
    (void)QuarvelLocalization::GetLanguageWithDialect(false);
    platform::Device::Install(nullptr);

    for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"}) {
        ::setenv(name, parts[3].c_str(), 1);
    }
    const platform::StorageLocations folders = platform::Storage::LocationsFromEnvironment();
    const std::filesystem::path settingsFile = platform::Settings::DefaultFile();
    for (const std::filesystem::path& folder : {folders.data, folders.cache, settingsFile}) {
        if (!folder.empty() && !folder.is_absolute()) {
            std::abort();
        }
    }
    const std::filesystem::path dataFolder = fuzz::Scratch().Path() / "data";
    const platform::Storage storage(platform::StorageLocations{dataFolder, {}});
    if (std::optional<std::filesystem::path> resolved = storage.Resolve(parts[4])) {
        if (!resolved->is_absolute()) {
            std::abort();
        }
        if (std::filesystem::path(parts[4]).is_relative()) {
            const std::filesystem::path inside = resolved->lexically_normal().lexically_relative(dataFolder);
            if (inside.empty() || *inside.begin() == "..") {
                std::abort();
            }
        }
    }
    return 0;
}
