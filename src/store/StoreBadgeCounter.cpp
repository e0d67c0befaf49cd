#include "store/StoreBadgeCounter.h"

#include <vector>

#include "core/ItemOwnership.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "store/StoreData.h"
#include "store/StoreFunctions.h"

namespace {

// The pages whose affordable items the store badge counts, in counting order.
constexpr const char* BadgePages[] = {"store_wheels", "store_boosters", "store_launchers", "store_explosives",
                                      "store_powerups"};

// Items that the economy may take out of the star store count as owned while their flag is off.
bool NotPricedInStars(const std::string& itemId)
{
    return !StoreFunctions::StoreItemUsesStars(itemId);
}

// The saved level of a tiered upgrade; 0 for other ids.
int SavedUpgradeLevel(const std::string& itemId)
{
    return StoreFunctions::StoreItemIsTiered(itemId) ? StoreFunctions::GetCurrentTier(itemId) : 0;
}

bool IsOwned(const std::string& itemId)
{
    return ItemOwnership::services.getPurchased ? ItemOwnership::services.getPurchased(itemId)
                                                : StoreFunctions::GetPurchased(itemId);
}

} // namespace

int StoreBadgeCounter::CountAffordableOnBadgePages()
{
    int count = 0;
    for (const char* page : BadgePages) {
        auto it = StoreFunctions::StoreListing.find(page);
        count += CountAffordableInStoreList(
            it == StoreFunctions::StoreListing.end() ? std::vector<StoreData>{} : it->second);
    }
    return count;
}

int StoreBadgeCounter::CountAffordableInStoreList(const std::vector<StoreData>& storeList)
{
    if (storeList.empty()) {
        engine::Log::Info("empty store list");
        return 0;
    }
    int balance = SaveManager::GetCurrency();
    int count = 0;
    for (const StoreData& item : storeList) {
        if (NotPricedInStars(item.Type) || IsOwned(item.Type)) {
            continue;
        }
        int price = item.Cost;
        if (!item.CostTier.empty() && StoreFunctions::StoreItemIsTiered(item.Type)) {
            int level = SavedUpgradeLevel(item.Type);
            if (level < 0 || level >= static_cast<int>(item.CostTier.size())) {
                continue; // no price for this level: nothing to buy
            }
            price = item.CostTier[static_cast<std::size_t>(level)];
        }
        if (balance >= price) {
            ++count;
        }
    }
    return count;
}
