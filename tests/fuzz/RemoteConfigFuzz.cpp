// The remote configuration: the base economy and its patch, and the JSON blocks of fart groups,
// featured offers and store page order.

#include <memory>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "app/Registration.h"
#include "core/EconomyLoader.h"
#include "engine/base/Json.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"

namespace {

std::vector<std::string> blocks;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    // The store's and the achievements' tables in the economy, as the app links them.
    Registration::LinkFolders();
    platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> parts = fuzz::Parts(data, size, 5);
    EconomyLoader::ResetToDefaults();
    // The app's own blocks (resources "fartgroups" and "featuredlist") do not depend on the input: they
    // are read on the first input and kept. The remote blocks start empty for every input.
    EconomyLoader::FartGroupJSON_RemoteConfig.reset();
    EconomyLoader::FeaturedListJSON_RemoteConfig.reset();
    EconomyLoader::StoreOrderPagesJSON_RemoteConfig.reset();
    blocks = {parts[2], parts[3], parts[4]};
    EconomyLoader::getRemoteJSON = [](const std::string& key) -> std::optional<engine::JsonValue> {
        const std::string* text = key == "fart_groups"         ? &blocks[0]
                                  : key == "featured_list"     ? &blocks[1]
                                  : key == "store_order_pages" ? &blocks[2]
                                                               : nullptr;
        return text != nullptr ? engine::ParseJson(*text) : std::nullopt;
    };
    EconomyLoader::LoadEconomyFromRemoteConfig(parts[0], parts[1]);
    (void)EconomyLoader::GetFartGroups();
    (void)EconomyLoader::GetFeaturedList();
    (void)EconomyLoader::GetStoreOrderPages();
    EconomyLoader::getRemoteJSON = nullptr;
    return 0;
}
