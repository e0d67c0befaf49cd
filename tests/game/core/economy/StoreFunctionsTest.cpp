/*
 * Checks the built-in store catalogue as it stands after a reset: the order of pages and items,
 * lookups by id, the texts of tiered upgrades and the current tier taken from saved values. The
 * catalogue is static and open to writing, so the fixture rebuilds it around each test. Only the
 * last test touches saved values, and it sets up the cloud variables before it writes to them.
 */
#include <set>

#include <gtest/gtest.h>

#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "platform/cloud_save/CloudSave.h"
#include "store/StoreFunctions.h"

namespace {

using Ids = std::vector<std::string>;

// Resets on both sides of a test: before, so that no price loaded elsewhere is left over, and
// after, because a test here writes a cost straight into the shared listing.
class StoreFunctionsTest : public ::testing::Test {
protected:
    void SetUp() override { StoreFunctions::ResetCatalogue(); }
    void TearDown() override { StoreFunctions::ResetCatalogue(); }
};

TEST_F(StoreFunctionsTest, PagesStandInCatalogueOrderWithTheirItems)
{
    // The order is part of what is checked and does not follow the numbers in the ids: "wheel-5"
    // stands between "wheel-1" and "wheel-2".
    const std::pair<const char*, Ids> pages[] = {
        {"store_farts",
         {"fart-greengas", "fart-stream", "fart-bubbles", "fart-trash", "fart-goop", "fart-rocket",
          "fart-flames", "fart-rainbow"}},
        {"store_rescue", {"rescue-shark", "rescue-fly", "rescue-slug", "rescue-hamster"}},
        {"store_wheels", {"wheel-0", "wheel-1", "wheel-5", "wheel-2", "wheel-6", "wheel-3", "wheel-7"}},
        {"store_boosters",
         {"rocket-0", "rocket-1", "rocket-4", "rocket-2", "rocket-6", "rocket-3", "rocket-7"}},
        {"store_launchers",
         {"ramp-0-stump", "ramp-8-tvstump", "ramp-1-trash", "ramp-9-sticktire", "ramp-2-ramp", "ramp-6-oven",
          "ramp-3-bigramp", "ramp-7-portal"}},
        {"store_explosives",
         {"tnt-quarter", "ramp-bomb-half", "tnt-half", "ramp-bomb-quarter", "tnt", "ramp-bomb"}},
        {"store_vehicles", {"rocketshipunlock", "truckunlock"}},
        {"store_powerups",
         {"bean", "atomic", "rubber", "babyoil", "magnet", "ticketmagnet", "lunchboxtreasure", "biketime",
          "rocketshiptime", "trucktime", "flatchy", "jellyfish", "birdcannonrate", "asteroidcream",
          "asteroidcreamupgrades"}},
        {"store_hats", {"quartermachine"}},
        {"store_specials", {"grinder", "supergrinder", "infinitebean"}},
        {"store_merch", {"shirt_placeholder"}},
    };
    // This has to be an ASSERT, because the loop indexes the expected pages by position and a
    // longer listing would read past the end of the array.
    ASSERT_EQ(StoreFunctions::StoreListing.size(), std::size(pages));
    std::size_t index = 0;
    std::set<std::string> seen;
    for (const auto& [pageId, records] : StoreFunctions::StoreListing) {
        EXPECT_EQ(pageId, pages[index].first);
        EXPECT_EQ(StoreFunctions::GetStoreListingOrder(pageId), pages[index].second);
        for (const StoreData& record : records) {
            // The set spans all pages, so an id may occur only once in the whole catalogue. The
            // lookup that takes just an id has no page with which to tell two records apart.
            EXPECT_TRUE(seen.insert(record.Type).second) << "twice: " << record.Type;
            // Prices stay at 0 and tier lists stay empty until an economy is loaded.
            EXPECT_EQ(record.Cost, 0);
            EXPECT_TRUE(record.CostTier.empty());
            EXPECT_FALSE(record.Icon.empty()) << record.Type;
        }
        ++index;
    }
    // The order names ten of the eleven pages: "store_merch" is in the listing but not here.
    EXPECT_EQ(StoreFunctions::StorePageOrder,
              (Ids{"store_powerups", "store_launchers", "store_explosives", "store_boosters", "store_wheels",
                   "store_rescue", "store_vehicles", "store_farts", "store_hats", "store_specials"}));
}

TEST_F(StoreFunctionsTest, LookupsFindRecordsOrGiveTheEmptyOne)
{
    StoreData wheel = StoreFunctions::GetStoreData("store_wheels", "wheel-2");
    EXPECT_EQ(wheel.Title, "All-Terrain");
    EXPECT_EQ(wheel.Body, " Dig in, get speed!");
    EXPECT_EQ(wheel.Icon, "Wheel3-Icon");
    EXPECT_EQ(StoreFunctions::GetStoreData("rocket-3").Body, "When Mach 10 isn't enough.");

    // A default-built record is the answer for anything not found, so callers get an empty record,
    // not an error.
    const StoreData empty;
    EXPECT_EQ(StoreFunctions::GetStoreData("wheel-4"), empty);
    EXPECT_EQ(StoreFunctions::GetStoreData("fart-emoji"), empty);
    // The item exists, but on another page; the lookup with a page does not search beyond it.
    EXPECT_EQ(StoreFunctions::GetStoreData("store_farts", "wheel-2"), empty);
    EXPECT_EQ(StoreFunctions::GetStoreData("store_nothing", "wheel-2"), empty);
    EXPECT_TRUE(StoreFunctions::GetStoreListingOrder("store_nothing").empty());

    EXPECT_EQ(StoreFunctions::GetStoreCost("store_wheels", "wheel-2"), "0");
    // "LOADING" stands for a record that was not found. A record that is found but has no price
    // yet gives "0", as the line above shows.
    EXPECT_EQ(StoreFunctions::GetStoreCost("store_wheels", "rocket-1"), "LOADING");
    EXPECT_EQ(StoreFunctions::GetStoreCost("store_nothing", "wheel-2"), "LOADING");
    // Index 3 is "wheel-2", because the page runs "wheel-0", "wheel-1", "wheel-5", "wheel-2".
    // Reordering the page would break this line.
    StoreFunctions::StoreListing["store_wheels"][3].Cost = 2500;
    EXPECT_EQ(StoreFunctions::GetStoreCost("store_wheels", "wheel-2"), "2500");
}

TEST_F(StoreFunctionsTest, TieredUpgradesCarryTextsPerLevel)
{
    // Starts with the ids that should be tiered and loses one for each tiered record found. Being
    // empty at the end proves that each of them has a record on the page.
    std::set<std::string_view> tiered(StoreFunctions::unequippable.begin(),
                                      StoreFunctions::unequippable.end());
    // The page has fifteen records; the one that is not tiered is "asteroidcream".
    EXPECT_EQ(tiered.size(), 14u);
    for (const StoreData& record : StoreFunctions::StoreListing["store_powerups"]) {
        bool isTiered = StoreFunctions::StoreItemIsTiered(record.Type);
        EXPECT_EQ(isTiered, tiered.count(record.Type) == 1) << record.Type;
        if (!isTiered) {
            EXPECT_TRUE(record.TitleTier.empty());
            continue;
        }
        std::size_t levels = record.Type == "asteroidcreamupgrades" ? 6 : 5;
        // Stops the test on a wrong size, since the lines below index the last two levels.
        ASSERT_EQ(record.TitleTier.size(), levels) << record.Type;
        ASSERT_EQ(record.BodyTier.size(), levels) << record.Type;
        // The last level repeats the one before it.
        EXPECT_EQ(record.TitleTier[levels - 1], record.TitleTier[levels - 2]) << record.Type;
        EXPECT_EQ(record.Title, "");
        tiered.erase(record.Type);
    }
    EXPECT_TRUE(tiered.empty());
    EXPECT_EQ(StoreFunctions::GetStoreData("bean").BodyTier[0], "Hold 2 cans.");
    EXPECT_EQ(StoreFunctions::GetStoreData("babyoil").BodyTier[2], " Makes you more slippery.");
    // Levels 2 and 3 differ only by a leading blank, which belongs to the stored text.
    EXPECT_EQ(StoreFunctions::GetStoreData("babyoil").BodyTier[3], "Makes you more slippery.");
    // Ids are matched with their case, so "Bean" is not the tiered "bean".
    for (const char* other : {"asteroidcream", "grinder", "", "Bean", "wheel-0"}) {
        EXPECT_FALSE(StoreFunctions::StoreItemIsTiered(other)) << other;
    }
}

TEST_F(StoreFunctionsTest, FartEffectsAndSharedIdsMatchTheCatalogue)
{
    Ids farts = StoreFunctions::GetStoreListingOrder("store_farts");
    // "fart-emoji" is a known effect that no store page offers, so it is the one id expected to be
    // missing.
    for (std::string_view id : StoreFunctions::fartList) {
        bool onPage = std::find(farts.begin(), farts.end(), id) != farts.end();
        EXPECT_EQ(onPage, id != "fart-emoji") << id;
    }
    for (const char* page :
         {StringConst::Store::PageRescue, StringConst::Store::PageWheels, StringConst::Store::PageRockets,
          StringConst::Store::PageRamps, StringConst::Store::PageExplosives, StringConst::Store::PageVehicles,
          StringConst::Store::PageUpgrades, StringConst::Store::PageHats, StringConst::Store::PageSpecials,
          StringConst::Store::PageFarts, StringConst::Store::PageMerch}) {
        EXPECT_NE(StoreFunctions::StoreListing.find(page), StoreFunctions::StoreListing.end()) << page;
    }
}

TEST_F(StoreFunctionsTest, CurrentTierIsTheSavedLevelOfATieredUpgrade)
{
    SaveManager::SetupCloudVars();
    SaveManager::bean.SetValue(3);
    SaveManager::asteroidcreamupgrades.SetValue(5);
    SaveManager::wheel.SetValue(2);
    // Three outcomes are covered: a tiered upgrade gives its saved level, "asteroidcream" gives
    // -1, and other ids, unknown or empty ones included, give 0. "wheel" has a saved value of 2
    // but still gives 0, because it is not a tiered upgrade.
    const std::pair<const char*, int> cases[] = {
        {"bean", 3},    {"asteroidcreamupgrades", 5},
        {"magnet", 0},  {"asteroidcream", -1},
        {"wheel-2", 0}, {"wheel", 0},
        {"Bean", 0},    {"", 0},
    };
    for (const auto& [id, tier] : cases) {
        EXPECT_EQ(StoreFunctions::GetCurrentTier(id), tier) << id;
    }
    // Removes the cloud save again so that it does not outlive this test.
    platform::CloudSave::Install(nullptr);
}

} // namespace
