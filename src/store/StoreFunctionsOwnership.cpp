#include "store/StoreFunctions.h"

#include <utility>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"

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

// The level a tiered upgrade has reached (its saved integer, kept under the item id).
int UpgradeLevel(std::string_view type)
{
    for (const SaveManager::CloudKey& key : SaveManager::CloudKeys()) {
        if (key.field == type) {
            if (auto* const* variable = std::get_if<platform::CloudInt*>(&key.variable)) {
                return (*variable)->Value();
            }
        }
    }
    return 0;
}

} // namespace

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
    if (!StoreItemUsesStars(type)) {
        return true;
    }
    if (StoreItemIsTiered(type)) {
        // A maxed upgrade counts as owned.
        return UpgradeLevel(type) >= (type == "asteroidcreamupgrades" ? 5 : 4);
    }
    for (const auto& [item, flag] : ownershipFlags) {
        if (item == type) {
            return flag->Value();
        }
    }
    return false;
}
