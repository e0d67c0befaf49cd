#pragma once

#include <vector>

struct StoreData;

// What the store badge counts: the catalogue items the player can buy now with stars. These are the
// operations other code has always called as ManagerUtilities' CountAffordableInStoreList and
// CountAffordableInStore; they keep those names here, with the catalogue. The badge itself
// (run_ui/BadgeCounters) gets CountAffordableOnBadgePages when the app registers the folders.
class StoreBadgeCounter {
public:
    // Items of one catalogue page that are priced in stars, not owned and affordable now; 0 (with an
    // information line) for an empty page.
    static int CountAffordableInStoreList(const std::vector<StoreData>& storeList);
    // The sum of CountAffordableInStoreList over every page of a catalogue map.
    template <class Map> static int CountAffordableInStore(const Map& storeDict)
    {
        int count = 0;
        for (const auto& [page, list] : storeDict) {
            count += CountAffordableInStoreList(list);
        }
        return count;
    }
    // The affordable items of the badge's pages ("store_wheels", "store_boosters", "store_launchers",
    // "store_explosives", "store_powerups", in that order) of the store's listing.
    static int CountAffordableOnBadgePages();
};
