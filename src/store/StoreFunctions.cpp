/*
 * Holds the store's built-in catalogue and answers lookups in it. BuildCatalogue makes the records
 * from literals, once for the static StoreListing and again on ResetCatalogue; the economy and
 * string tables then write prices and texts into that shared listing. Lookups scan it linearly and
 * hand out copies, so a record fetched earlier does not show later writes, and changing it does
 * not change the catalogue. Record ids tie everything together: prices, texts and the saved levels
 * of tiered upgrades are found by them, so an id cannot be renamed here alone.
 */
#include "store/StoreFunctions.h"

#include <algorithm>
#include <utility>
#include <variant>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "store/StoreSaveKeys.h"

namespace {

// Per-level texts of a tiered upgrade: the last level repeats the one before it.
std::vector<std::string> Levels(std::vector<std::string> texts)
{
    // Level n reads entry n, and the top level has nothing further to sell, so it repeats the last
    // text. Four titles become five entries for levels 0 to 4, and level 4 shows the fourth title
    // again. The list must not be empty, since back() needs an element.
    texts.push_back(texts.back());
    return texts;
}

// The same text for every level.
std::vector<std::string> Repeat(const std::string& text, std::size_t count)
{
    return std::vector<std::string>(count, text);
}

// The plain title and body start empty because the texts are per level. An id used here must also
// be listed in unequippable: that list, not the filled tier texts, decides whether a price load
// writes CostTier or Cost.
StoreData Tiered(std::string type, std::string icon, std::vector<std::string> titles,
                 std::vector<std::string> bodies)
{
    return StoreData(std::move(type), "", "", std::move(icon), std::move(titles), std::move(bodies));
}

std::vector<StoreData> PowerupsPage()
{
    // Five entries cover levels 0 to 4 and match what Levels makes of four titles; a shorter list
    // would leave the top level without a text of its own.
    const std::size_t levels = 5;
    std::vector<StoreData> page;
    page.push_back(Tiered("bean", "Bean-Icon",
                          Levels({"Can-O-Beans", "Bean There", "Eye of the Bean", "Bean Master"}),
                          Levels({"Hold 2 cans.", "Hold 3 cans.", "Hold 4 cans.", "Hold 5 cans."})));
    page.push_back(Tiered("atomic", "Atomic-Icon",
                          Levels({"Wasn't Me", "Silent But Deadly", "I Heard That!", "Armageddon"}),
                          Repeat("Increase bean power.", levels)));
    page.push_back(Tiered("rubber", "Rubber-Icon",
                          Levels({"I'm Rubber!", "Make It Bounce!", "Boing Boing", "Super Bounce"}),
                          Repeat("Increase bounce.", levels)));
    std::vector<std::string> oilBodies = Repeat("Makes you more slippery.", levels);
    oilBodies[2] = " Makes you more slippery.";
    page.push_back(Tiered("babyoil", "BabyOil-Icon",
                          Levels({"Smooth Move", "Slick Trick", "Slip N Slide", "Greasy Beast"}), oilBodies));
    page.push_back(Tiered("magnet", "Magnet-Icon",
                          Levels({"Star Vortex", "Gravity Well", "Black Hole", "Star Lord"}),
                          Repeat("Increase celestial attraction.", levels)));
    page.push_back(Tiered("ticketmagnet", "TicketMagnet-Icon",
                          Levels({"Scalper", "Assigned Seating", "VIP Guest", "Ticket Master"}),
                          Repeat("Increase ticket attraction.", levels)));
    page.push_back(Tiered("lunchboxtreasure", "LunchboxTreasure-Icon",
                          Levels({"A Bit o' Treasure", "Booty Blast", "Shake Your Booty", "Bootyful Loot"}),
                          Repeat("Increase lunchbox frequency.", levels)));
    page.push_back(Tiered("biketime", "BikeTime-Icon",
                          Levels({"Gold Rider", "Golden Age", "Gold Streak", "Gold Fever!"}),
                          Repeat("Increase ride time.", levels)));
    page.push_back(Tiered("rocketshiptime", "rocketship-icon",
                          Levels({"Rocket Boost 1", "Rocket Boost 2", "Rocket Boost 3", "Rocket Boost 4"}),
                          Repeat("Rocket Description", levels)));
    page.push_back(Tiered("trucktime", "monstertruck-icon",
                          Levels({"Truck Boost 1", "Truck Boost 2", "Truck Boost 3", "Truck Boost 4"}),
                          Repeat("Truck Description", levels)));
    page.push_back(
        Tiered("flatchy", "Flatchy-Icon",
               Levels({"Where's Flatchy?", "Need More Flatchy!", "Flatchy Infestation", "Flocking Flatchy!"}),
               Repeat("Increase Flatchy Bird frequency.", levels)));
    page.push_back(
        Tiered("jellyfish", "Jellyfish-Icon",
               Levels({"Floaty Air Biscuit", "Pass The Biscuits", "More Biscuits!", "Biscuit Swarm"}),
               Repeat("More Air Biscuits.", levels)));
    page.push_back(Tiered(
        "birdcannonrate", "birdcannon-icon",
        Levels({"Bird Cannon Rate 1", "Bird Cannon Rate 2", "Bird Cannon Rate 3", "Bird Cannon Rate 4"}),
        Repeat("Bird Cannon Rate Description", levels)));
    // This is a plain record among the tiered ones: it has a single title and its id is not in
    // unequippable, so its price goes into Cost.
    page.emplace_back("asteroidcream", "Asteroid Cream", "Asteroid Cream Description", "asteroidcream-icon");
    // The cream upgrades go one level further, 0 to 5: five titles become six entries, and levels
    // + 1 gives six descriptions to match.
    page.push_back(Tiered("asteroidcreamupgrades", "asteroidcream-icon",
                          Levels({"Cream Upgrade 1", "Cream Upgrade 2", "Cream Upgrade 3", "Cream Upgrade 4",
                                  "Cream Upgrade 5"}),
                          Repeat("Description", levels + 1)));
    return page;
}

} // namespace

// This runs during static initialisation, when globals of other source files may not be
// constructed yet, so BuildCatalogue should keep to literals and its own helpers.
StoreFunctions::StoreListingMap StoreFunctions::StoreListing = StoreFunctions::BuildCatalogue();

const std::vector<std::string> StoreFunctions::StorePageOrder = {
    "store_powerups", "store_launchers", "store_explosives", "store_boosters", "store_wheels",
    "store_rescue",   "store_vehicles",  "store_farts",      "store_hats",     "store_specials"};

StoreFunctions::StoreListingMap StoreFunctions::BuildCatalogue()
{
    // The map keeps insertion order, so the order of the assignments below is the order in which a
    // search over all pages visits them.
    StoreListingMap listing;
    listing["store_farts"] = {
        {"fart-greengas", "Toxic Smog", "", "icon-fart-greengas"},
        {"fart-stream", "Leaky Faucet", "", "icon-fart-stream"},
        {"fart-bubbles", "Bubble Trouble", "", "icon-fart-bubbles"},
        {"fart-trash", "Trunk Junk", "", "icon-fart-trash"},
        {"fart-goop", "Goop Juice", "", "icon-fart-goop"},
        {"fart-rocket", "Lift Off", "", "icon-fart-rocket"},
        {"fart-flames", "Extra Spicy", "", "icon-fart-flames"},
        {"fart-rainbow", "Rainbow Rip", "", "icon-fart-rainbow"},
    };
    listing["store_rescue"] = {
        {"rescue-shark", "Shark", "Desc. 1", "rescue-shark-icon"},
        {"rescue-fly", "Fly", "Desc. 3", "rescue-fly-icon"},
        {"rescue-slug", "Slug", "Desc. 4", "rescue-slug-icon"},
        {"rescue-hamster", "Hamster", "Desc. 2", "rescue-hamster-icon"},
    };
    // Display order is the order of the records, not of the numbers in the ids: "wheel-5" stands
    // between "wheel-1" and "wheel-2". Sorting them would change what GetStoreListingOrder returns
    // and which item comes before which.
    listing["store_wheels"] = {
        {"wheel-0", "Junkers", "They roll, kinda.", "Wheel1-Icon"},
        {"wheel-1", "Roadsters", "Pick up the pace.", "Wheel2-Icon"},
        {"wheel-5", "Flubbers", "Wheel 5 Description", "wheel6-icon"},
        {"wheel-2", "All-Terrain", " Dig in, get speed!", "Wheel3-Icon"},
        {"wheel-6", "Pizza Time", "Wheel 6 Description", "wheel7-icon"},
        {"wheel-3", "Rough Riders", "Dangerously fast.", "Wheel4-Icon"},
        {"wheel-7", "Star Power", "Wheel 7 Description", "wheel8-icon"},
    };
    // The price backup skips "rocket-0" by comparing this exact id, so the two must change
    // together.
    listing["store_boosters"] = {
        {"rocket-0", "No Booster", "Nothing to see here.", "Rocket0-Icon"},
        {"rocket-1", "Whistling Pete", "At least it whistles.", "Rocket1-Icon"},
        {"rocket-4", "Whoopie!", "Rocket 4 Description", "rocket4-icon"},
        {"rocket-2", "Jet Engine", "Hold onto your bones!", "Rocket2-Icon"},
        {"rocket-6", "Mad Props", "Rocket 6 Description", "rocket6-icon"},
        {"rocket-3", "Rocket Booster", "When Mach 10 isn't enough.", "Rocket3-Icon"},
        {"rocket-7", "Infinity Engine", "Rocket 7 Description", "rocket7-icon"},
    };
    listing["store_launchers"] = {
        {"ramp-0-stump", "Tree Stump", "Watch out!", "Stump-Icon"},
        {"ramp-8-tvstump", "TV Stump", "TV Stump Description", "tv-launcher-icon"},
        {"ramp-1-trash", "Trash", "Take out the trash.", "Trash-Icon"},
        {"ramp-9-sticktire", "Stick Tire", "Stick Tire Description", "launcher-sticktire"},
        {"ramp-2-ramp", "Sweet Ramp", "Get like 3ft of air.", "Ramp-Icon"},
        {"ramp-6-oven", "Oven", "Oven Description", "launcher-oven"},
        {"ramp-3-bigramp", "Ultra-Mega Ramp", "Tetanus shot required.", "BigRamp-Icon"},
        {"ramp-7-portal", "Teleporter", "Ramp 7 Description", "launcher8-icon"},
    };
    listing["store_explosives"] = {
        {"tnt-quarter", "Firecracker", "TNT 1/4 Description", "firecracker-icon"},
        {"ramp-bomb-half", "IED", "Ramp 4 Bomb 1/2 Description", "battery-icon"},
        {"tnt-half", "2% Milk Bomb", "TNT 1/2 Description", "milk-icon"},
        {"ramp-bomb-quarter", "Propane Gas", "Ramp 4 Bomb 1/4 Description", "propane-icon"},
        {"tnt", "Dy-no-mite!", "But really... it has boom!", "TNT-Icon"},
        {"ramp-bomb", "Atomic Bomb", "Ramp 4 Bomb Description", "launcher5-icon"},
    };
    listing["store_vehicles"] = {
        {"rocketshipunlock", "Rocket Ship", "Rocket Ship Description", "rocketship-icon"},
        {"truckunlock", "Monster Truck", "Monster Truck Description", "monstertruck-icon"},
    };
    listing["store_powerups"] = PowerupsPage();
    // Single hats are not catalogue records; this page sells only the random hat, and hat names
    // come from the hat manifest.
    listing["store_hats"] = {
        {"quartermachine", "Quarter Machine", "One random hat please!", "Quarter-Icon"},
    };
    // The featured panel compares the two grinder icon names literally to choose their featured
    // versions, so renaming an icon here needs the same change there.
    listing["store_specials"] = {
        {"grinder", "Star Grinder", "Double each star collected.", "Grinder-Icon"},
        {"supergrinder", "Super Star Grinder", "TRIPLE each star collected!", "Grinder-Super-Icon"},
        {"infinitebean", "Infinite Beans", "Too many beans?", "infinite-beans-icon"},
    };
    listing["store_merch"] = {
        {"shirt_placeholder", "Just Shirts", "One real-world shirt please!", "Bean-Icon"},
    };
    return listing;
}

void StoreFunctions::ResetCatalogue()
{
    // The assignment replaces all pages and records, so references, pointers and iterators into
    // StoreListing end here; it must not run inside a loop over the listing. Copies from
    // GetStoreData stay valid but keep the old prices and texts.
    StoreListing = BuildCatalogue();
}

bool StoreFunctions::StoreItemIsTiered(std::string_view val)
{
    // The comparison is exact and case-sensitive, over a short fixed list, so a linear search is
    // enough.
    return std::find(unequippable.begin(), unequippable.end(), val) != unequippable.end();
}

int StoreFunctions::GetCurrentTier(std::string_view type)
{
    // The cream itself has no levels, so it is answered before any saved value is looked up.
    // Callers that index by the result must allow for -1.
    if (type == "asteroidcream") {
        return -1;
    }
    // A tiered id's level is the saved integer stored under the id itself.
    platform::CloudInt* level = StoreUpgradeLevel(type);
    // A null pointer means there is no saved level for this id, which reads as level 0.
    return level ? level->Value() : 0;
}

StoreData StoreFunctions::GetStoreData(std::string_view catName, std::string_view itemName)
{
    // find is used because operator[] would add an empty page to the shared catalogue for an
    // unknown id.
    auto page = StoreListing.find(std::string(catName));
    if (page == StoreListing.end()) {
        return {};
    }
    for (const StoreData& data : page->second) {
        // The first match wins, so a second record with the same id on this page would never be
        // returned.
        if (data.Type == itemName) {
            return data;
        }
    }
    return {};
}

StoreData StoreFunctions::GetStoreData(std::string_view itemName)
{
    // An id present on two pages resolves to the page built first; callers that know the page
    // should use the overload that takes it.
    for (const auto& [pageId, records] : StoreListing) {
        for (const StoreData& data : records) {
            if (data.Type == itemName) {
                return data;
            }
        }
    }
    return {};
}

std::string StoreFunctions::GetStoreCost(std::string_view listKey, std::string_view dataType)
{
    auto page = StoreListing.find(std::string(listKey));
    if (page != StoreListing.end()) {
        for (const StoreData& data : page->second) {
            if (data.Type == dataType) {
                // Only Cost is read, not CostTier, so this suits plain items. An item whose price
                // is not loaded yet gives "0"; "LOADING" appears only when the page or the item is
                // not found.
                return std::to_string(data.Cost);
            }
        }
    }
    return "LOADING";
}

std::vector<std::string> StoreFunctions::GetStoreListingOrder(std::string_view catName)
{
    std::vector<std::string> order;
    auto page = StoreListing.find(std::string(catName));
    if (page != StoreListing.end()) {
        for (const StoreData& data : page->second) {
            order.push_back(data.Type);
        }
    }
    return order;
}

std::vector<std::string> StoreFunctions::GetStorePageOrder()
{
    // A remote order replaces the default as a whole and is not merged with it: a page it leaves
    // out is not in the result. Its page ids are not checked against the catalogue here.
    if (std::optional<std::vector<std::string>> remote = EconomyLoader::GetStoreOrderPages()) {
        return *remote;
    }
    return StorePageOrder;
}

void StoreFunctions::StartStore()
{
    // Music and localised texts are each skipped when their object does not exist, while the
    // analytics event is logged either way.
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic("music_store");
    }
    if (Localizer* localizer = Localizer::instance()) {
        localizer->SetUpLocalizedStoreData();
    }
    AnalyticsAdjust::LogEvent("open_shop");
}
