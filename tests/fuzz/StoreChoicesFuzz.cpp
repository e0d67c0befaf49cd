// The store's readers of outside texts: a featured-offer list (remote configuration) and the saved
// choices (hat, wheel, booster, effect and the equip and ownership rules over any item id). Any
// input must be answered without a crash, a hang, or a path built from the text.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "QuietCloud.h"
#include "app/Registration.h"
#include "core/SaveManager.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/cloud_save/CloudSave.h"
#include "store/StoreFunctions.h"
#include "store/WobzelDollStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    // The store's and the achievements' tables in the economy, as the app links them.
    Registration::LinkFolders();
    platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
    platform::CloudSave::Install(std::make_unique<fuzz::QuietCloud>());
    SaveManager::SetupCloudVars();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Featured list, then a saved choice or item id.
    std::vector<std::string> parts = fuzz::Parts(data, size, 2);
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(parts[0], nullptr, false);
    if (!list.is_discarded()) {
        if (StoreFunctions::FilterFeaturedList(list).size() > (list.is_array() ? list.size() : 0)) {
            __builtin_trap();
        }
    }
    const std::string& id = parts[1];
    (void)StoreFunctions::GetPurchased(id);
    (void)StoreFunctions::GetLocked(id);
    (void)StoreFunctions::GetIsEquipped(id);
    (void)StoreFunctions::StoreItemShouldHide(id);
    StoreFunctions::EquipOwnedItem(id);
    SaveManager::hat.SetValue(id);
    WobzelDollStore doll;
    doll.SetHats(id, nullptr);
    doll.SetWheels(static_cast<long long>(SaveManager::wheel.Value()) + 1, nullptr);
    doll.SetRocket(SaveManager::rocket.Value(), nullptr);
    return 0;
}
