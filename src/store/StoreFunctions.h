#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "engine/base/Math.h"
#include "store/StoreData.h"

// The store's fixed data: every item the player can own, grouped by store page in display order,
// the default page order, the tiered and fart-effect id lists and the store's marker colours.
// The catalogue is built once per app run; the economy writes prices into it and the string
// tables write texts into it, both keyed by the item id. The store's rules and screens build on it.
class StoreFunctions {
public:
    // Page id to the page's records, in the catalogue's own page order.
    using StoreListingMap = nlohmann::ordered_map<std::string, std::vector<StoreData>>;

    // Every page of the catalogue with its records in display order; lookups that search all
    // pages go through them in this order.
    static StoreListingMap StoreListing;
    // The default order of the store's pages (the merchandise page is not among them).
    static const std::vector<std::string> StorePageOrder;

    static constexpr engine::Color COLOR_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    // Colour of an earned tier pip.
    static constexpr engine::Color COLOR_YELLOW{0.73333335f, 0.6745098f, 0.3882353f, 1.0f};
    // Colour of an unearned tier pip.
    static constexpr engine::Color COLOR_GRAY{0.52f, 0.52f, 0.52f, 1.0f};
    static constexpr engine::Color COLOR_DARKGRAY{0.36f, 0.36f, 0.36f, 1.0f};
    // Award of the first-drop achievement when the bean's first price does not apply.
    static constexpr int firstDropFallbackEarnings = 200;

    // The 14 tiered upgrade ids.
    static constexpr std::array<std::string_view, 14> unequippable = {"bean",
                                                                      "atomic",
                                                                      "rubber",
                                                                      "babyoil",
                                                                      "magnet",
                                                                      "ticketmagnet",
                                                                      "lunchboxtreasure",
                                                                      "biketime",
                                                                      "flatchy",
                                                                      "jellyfish",
                                                                      "birdcannonrate",
                                                                      "trucktime",
                                                                      "rocketshiptime",
                                                                      "asteroidcreamupgrades"};
    // The 9 fart-effect ids.
    static constexpr std::array<std::string_view, 9> fartList = {
        "fart-flames", "fart-bubbles", "fart-greengas", "fart-rainbow", "fart-emoji",
        "fart-goop",   "fart-stream",  "fart-rocket",   "fart-trash"};

    // True for exactly the 14 tiered upgrade ids, whose price is a list of tier prices.
    static bool StoreItemIsTiered(std::string_view val);
    // The saved level of a tiered upgrade (0 to 4, the cream upgrades 0 to 5); -1 for "asteroidcream";
    // 0 for every other id.
    static int GetCurrentTier(std::string_view type);

    // Ownership ------------------------------------------------------------------------------

    // False for the items whose star pricing the economy has switched off (the fart effects, the
    // rescue fly, slug and hamster, the vehicles, the asteroid cream, the grinders and the infinite
    // beans); true for every other id.
    static bool StoreItemUsesStars(std::string_view id);
    // Whether the player owns the item: every item the economy does not price in stars; a plain item
    // by its saved flag; a tiered upgrade at its top level (4, the cream upgrades 5). Unknown ids are
    // not owned. No side effect.
    static bool GetPurchased(std::string_view type);

    // The first record on page `catName` whose id is `itemName`; the empty record when none.
    static StoreData GetStoreData(std::string_view catName, std::string_view itemName);
    // The first record with that id on any page, pages in catalogue order; the empty record when none.
    static StoreData GetStoreData(std::string_view itemName);
    // The star price of an item on a page as decimal text; "LOADING" when there is no such item.
    static std::string GetStoreCost(std::string_view listKey, std::string_view dataType);
    // The item ids of a page in display order; empty for a page that does not exist.
    static std::vector<std::string> GetStoreListingOrder(std::string_view catName);

    // Rebuilds the catalogue from its built-in records, dropping prices and texts written since.
    static void ResetCatalogue();
    // The built-in catalogue: every page with its records, prices unset.
    static StoreListingMap BuildCatalogue();
};
