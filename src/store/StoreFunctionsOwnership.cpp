/*
 * Answers what the player owns, what an item costs and whether it is locked or hidden, by looking
 * up string ids in small constant tables. The tables of switches, flags and prices hold pointers
 * to static fields of EconomyLoader and SaveManager, so a lookup reads the value of the moment and
 * nothing is cached here. GetPurchased is the centre: the lock, hide and offer rules ask it, and
 * so follow the economy switches as well as the save. An id must be spelled alike in each table
 * that names it, since an unknown id raises no error but falls through to a default.
 */
#include "store/StoreFunctions.h"

#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/LogQuote.h"
#include "store/StoreSaveKeys.h"

// Ownership: which items the saved state owns and which the economy prices in stars at all.

namespace {

// Items whose star pricing the economy can switch off; switched off, they count as owned.
const std::pair<std::string_view, bool*> starPricing[] = {
    {"fart-flames", &EconomyLoader::fartFlamesUseStars},
    {"fart-bubbles", &EconomyLoader::fartBubblesUseStars},
    {"fart-greengas", &EconomyLoader::fartGreenGasUseStars},
    {"fart-rainbow", &EconomyLoader::fartRainbowUseStars},
    {"fart-emoji", &EconomyLoader::fartEmojiUseStars},
    {"fart-goop", &EconomyLoader::fartGoopUseStars},
    {"fart-stream", &EconomyLoader::fartStreamUseStars},
    {"fart-rocket", &EconomyLoader::fartRocketUseStars},
    {"fart-trash", &EconomyLoader::fartTrashUseStars},
    {"rescue-fly", &EconomyLoader::rescueFlyUseStars},
    {"rescue-slug", &EconomyLoader::rescueSlugUseStars},
    {"rescue-hamster", &EconomyLoader::rescueHamsterUseStars},
    {"truckunlock", &EconomyLoader::monsterTruckUseStars},
    {"rocketshipunlock", &EconomyLoader::rocketShipUseStars},
    {"asteroidcream", &EconomyLoader::asteroidCreamUseStars},
    {"grinder", &EconomyLoader::grinderUseStars},
    {"supergrinder", &EconomyLoader::superGrinderUseStars},
    {"infinitebean", &EconomyLoader::infBeanUseStars},
};

// The saved ownership flag of every plain item. Several stored keys keep an older numbering (the
// explosives and the later launchers), hence the field names.
const std::pair<std::string_view, platform::CloudBool*> ownershipFlags[] = {
    {"wheel-0", &SaveManager::wheel0purchased},
    {"wheel-1", &SaveManager::wheel1purchased},
    {"wheel-2", &SaveManager::wheel2purchased},
    {"wheel-3", &SaveManager::wheel3purchased},
    {"wheel-4", &SaveManager::wheel4purchased},
    {"wheel-5", &SaveManager::wheel5purchased},
    {"wheel-6", &SaveManager::wheel6purchased},
    {"wheel-7", &SaveManager::wheel7purchased},
    {"rocket-0", &SaveManager::rocket0purchased},
    {"rocket-1", &SaveManager::rocket1purchased},
    {"rocket-2", &SaveManager::rocket2purchased},
    {"rocket-3", &SaveManager::rocket3purchased},
    {"rocket-4", &SaveManager::rocket4purchased},
    {"rocket-6", &SaveManager::rocket6purchased},
    {"rocket-7", &SaveManager::rocket7purchased},
    {"ramp-0-stump", &SaveManager::ramp0purchased},
    {"ramp-1-trash", &SaveManager::ramp1purchased},
    {"ramp-2-ramp", &SaveManager::ramp2purchased},
    {"ramp-3-bigramp", &SaveManager::ramp3purchased},
    {"ramp-6-oven", &SaveManager::ramp6purchased},
    {"ramp-7-portal", &SaveManager::ramp7purchased},
    {"ramp-8-tvstump", &SaveManager::ramp8purchased},
    {"ramp-9-sticktire", &SaveManager::ramp9purchased},
    {"tnt-quarter", &SaveManager::rampbomb1purchased},
    {"tnt-half", &SaveManager::rampbomb2purchased},
    {"tnt", &SaveManager::rampbomb3purchased},
    {"ramp-bomb-quarter", &SaveManager::rampbomb4purchased},
    {"ramp-bomb-half", &SaveManager::rampbomb5purchased},
    {"ramp-bomb", &SaveManager::rampbomb6purchased},
    {"fart-flames", &SaveManager::fart_flames_purchased},
    {"fart-bubbles", &SaveManager::fart_bubbles_purchased},
    {"fart-greengas", &SaveManager::fart_greengas_purchased},
    {"fart-rainbow", &SaveManager::fart_rainbow_purchased},
    {"fart-emoji", &SaveManager::fart_emoji_purchased},
    {"fart-goop", &SaveManager::fart_goop_purchased},
    {"fart-stream", &SaveManager::fart_stream_purchased},
    {"fart-rocket", &SaveManager::fart_rocket_purchased},
    {"fart-trash", &SaveManager::fart_trash_purchased},
    {"rescue-shark", &SaveManager::rescue_animal_shark_purchased},
    {"rescue-fly", &SaveManager::rescue_animal_fly_purchased},
    {"rescue-slug", &SaveManager::rescue_animal_slug_purchased},
    {"rescue-hamster", &SaveManager::rescue_animal_hamster_purchased},
    {"rocketshipunlock", &SaveManager::rocketshippurchased},
    {"truckunlock", &SaveManager::truckpurchased},
    {"asteroidcream", &SaveManager::asteroidcreampurchased},
    {"grinder", &SaveManager::grinderpurchased},
    {"supergrinder", &SaveManager::supergrinderpurchased},
    {"infinitebean", &SaveManager::infinitebeanpurchased},
};

} // namespace

// Hands out the live saved flag itself, so PurchaseItem can set the very value that GetPurchased
// reads. Null means the id has no row in the table, as with "asteroidcreamupgrades", and both
// callers test for it.
platform::CloudBool* StoreOwnershipFlag(std::string_view type)
{
    for (const auto& [item, flag] : ownershipFlags) {
        if (item == type) {
            return flag;
        }
    }
    return nullptr;
}

// Matches the id against the field names in SaveManager's key list, so renaming such a field cuts
// the upgrade off from its level. Null for an id that is not tiered, and for a tiered one without
// an integer field of that name.
platform::CloudInt* StoreUpgradeLevel(std::string_view type)
{
    if (!StoreFunctions::StoreItemIsTiered(type)) {
        return nullptr;
    }
    for (const SaveManager::CloudKey& key : SaveManager::CloudKeys()) {
        if (key.field == type) {
            // get_if gives null when the key holds another kind of variable; the search then goes
            // on instead of reading the wrong type.
            if (auto* const* variable = std::get_if<platform::CloudInt*>(&key.variable)) {
                return *variable;
            }
        }
    }
    return nullptr;
}

// An id without a row counts as star-priced, so "wheel-2" can be owned only through its saved
// flag. A newly switchable item needs its row in the table, or its switch has no effect on
// ownership.
bool StoreFunctions::StoreItemUsesStars(std::string_view id)
{
    for (const auto& [item, usesStars] : starPricing) {
        if (item == id) {
            return *usesStars;
        }
    }
    return true;
}

bool StoreFunctions::GetPurchased(std::string_view type)
{
    // The economy switch outranks the save: with grinderUseStars false, "grinder" is owned even
    // while its saved flag is false.
    if (!StoreItemUsesStars(type)) {
        return true;
    }
    if (StoreItemIsTiered(type)) {
        // A maxed upgrade counts as owned.
        platform::CloudInt* level = StoreUpgradeLevel(type);
        // Levels count from 0, so for a common upgrade 3 gives false and 4 gives true; for
        // "asteroidcreamupgrades" 4 is still false and 5 is true. PurchaseItem holds the same tops
        // and GetMaxTier the matching counts, so the three have to change together.
        return level && level->Value() >= (type == "asteroidcreamupgrades" ? 5 : 4);
    }
    platform::CloudBool* flag = StoreOwnershipFlag(type);
    return flag && flag->Value();
}

namespace {

// Each locked item with the item before it on its page, which must be owned first.
const std::pair<std::string_view, std::string_view> lockChain[] = {
    {"wheel-5", "wheel-1"},
    {"wheel-2", "wheel-5"},
    {"wheel-6", "wheel-2"},
    {"wheel-3", "wheel-6"},
    {"wheel-7", "wheel-3"},
    {"rocket-4", "rocket-1"},
    {"rocket-2", "rocket-4"},
    {"rocket-6", "rocket-2"},
    {"rocket-3", "rocket-6"},
    {"rocket-7", "rocket-3"},
    {"ramp-1-trash", "ramp-8-tvstump"},
    {"ramp-9-sticktire", "ramp-1-trash"},
    {"ramp-2-ramp", "ramp-9-sticktire"},
    {"ramp-6-oven", "ramp-2-ramp"},
    {"ramp-3-bigramp", "ramp-6-oven"},
    {"ramp-7-portal", "ramp-3-bigramp"},
    {"ramp-bomb-half", "tnt-quarter"},
    {"tnt-half", "ramp-bomb-half"},
    {"ramp-bomb-quarter", "tnt-half"},
    {"tnt", "ramp-bomb-quarter"},
    {"ramp-bomb", "tnt"},
    {"rescue-slug", "rescue-fly"},
    {"rescue-hamster", "rescue-slug"},
    {"fart-stream", "fart-greengas"},
    {"fart-bubbles", "fart-stream"},
    {"fart-trash", "fart-bubbles"},
    {"fart-goop", "fart-trash"},
    {"fart-rocket", "fart-goop"},
    {"fart-flames", "fart-rocket"},
    {"fart-rainbow", "fart-flames"},
};

// The specials whose price is an economy value of its own rather than the catalogue's.
const std::pair<std::string_view, int*> ownPrices[] = {
    {"grinder", &EconomyLoader::grinderStarCost},
    {"supergrinder", &EconomyLoader::superGrinderStarCost},
    {"infinitebean", &EconomyLoader::infBeanStarCost},
};

} // namespace

// One switch covers every hat: with specificHatUseStars off, even a name without a saved flag
// counts as owned. With it on, such a name is not owned.
bool StoreFunctions::GetHatPurchased(std::string_view type)
{
    if (!EconomyLoader::specificHatUseStars) {
        return true;
    }
    platform::CloudBool* flag = SaveManager::GetHatCloudBool(std::string(type));
    return flag && flag->Value();
}

// A count of tiers, one more than the top level: levels 0 to 4 make 5, levels 0 to 5 make 6.
int StoreFunctions::GetMaxTier(std::string_view type)
{
    return type == "asteroidcream" || type == "asteroidcreamupgrades" ? 6 : 5;
}

// Settles the price in layers, each overriding the one before: the plain cost, then the tier price
// for the current level, then an economy price. With tier prices 10, 20 and 30, level 1 costs 20,
// while level 3 is past the list and falls back to the plain cost with a warning.
int StoreFunctions::GetStoreDataCost(const StoreData& data)
{
    int price = data.Cost;
    if (!data.CostTier.empty() && StoreItemIsTiered(data.Type)) {
        const int level = GetCurrentTier(data.Type);
        if (level >= 0 && level < static_cast<int>(data.CostTier.size())) {
            price = data.CostTier[static_cast<std::size_t>(level)];
        } else {
            // A price list shorter than the levels it must cover: the plain price stands in.
            engine::Log::Warning("no tier price for \"" + data.Type + "\" at level " + std::to_string(level) +
                                 "; using its cost " + std::to_string(data.Cost));
        }
    }
    // Runs last so that the economy's price wins over whatever the catalogue gave.
    for (const auto& [item, cost] : ownPrices) {
        if (item == data.Type) {
            price = *cost;
        }
    }
    return price;
}

// Looks one step back in the chain and no further: "wheel-2" opens once "wheel-5" is owned,
// whatever the state of "wheel-1". Since GetPurchased decides, an item whose star pricing is
// switched off also opens its successor. An id that waits for nothing, such as "rescue-fly", is
// not locked.
bool StoreFunctions::GetLocked(std::string_view type)
{
    for (const auto& [item, waitsFor] : lockChain) {
        if (item == type) {
            return !GetPurchased(waitsFor);
        }
    }
    return false;
}

bool StoreFunctions::StoreItemShouldHide(std::string_view type)
{
    if (type == "infinitebean") {
        // An owned bean stays visible after the economy stops showing it to others.
        return !EconomyLoader::showInfiniteBean && !GetPurchased(type);
    }
    if (type == "rocketshiptime") {
        return !GetPurchased("rocketshipunlock");
    }
    if (type == "trucktime") {
        return !GetPurchased("truckunlock");
    }
    if (type == "asteroidcream") {
        // The cream and its upgrades swap places: this test and the next one are opposites, so
        // exactly one of the two entries shows at a time.
        return GetPurchased(type);
    }
    if (type == "asteroidcreamupgrades") {
        return !GetPurchased("asteroidcream");
    }
    return false;
}

std::vector<nlohmann::ordered_json> StoreFunctions::GetFeaturedListJSON()
{
    std::optional<engine::JsonValue> list = EconomyLoader::GetFeaturedList();
    if (!list) {
        engine::Log::Info("No special offer data found");
        return {};
    }
    engine::Log::Info("Special offer data: " + engine::LogQuote(list->dump()));
    return FilterFeaturedList(*list);
}

// Drops the offers the player already owns and keeps the rest in their order. Filtering is
// lenient: an entry without both string fields, or with a type other than "upgrade" and "hat", is
// passed on unchanged, so whoever reads the result must cope with such entries. A value that is
// not an array gives an empty list.
std::vector<nlohmann::ordered_json> StoreFunctions::FilterFeaturedList(const nlohmann::ordered_json& list)
{
    std::vector<nlohmann::ordered_json> offers;
    if (!list.is_array()) {
        return offers;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::ordered_json& entry = list[i];
        // The order of these tests matters: reading a missing key from a const JSON object with []
        // is undefined, so contains has to come first, and is_string guards the get calls below.
        if (entry.is_object() && entry.contains("item-name") && entry.contains("item-type") &&
            entry["item-name"].is_string() && entry["item-type"].is_string()) {
            const std::string name = entry["item-name"].get<std::string>();
            const std::string kind = entry["item-type"].get<std::string>();
            if ((kind == "upgrade" && GetPurchased(name)) || (kind == "hat" && GetHatPurchased(name))) {
                // The number is the position in the incoming list, not in the filtered result.
                engine::Log::Info("Offer " + std::to_string(i) + " already purchased");
                continue;
            }
        }
        offers.push_back(entry);
    }
    return offers;
}
