/*
 * Checks when a store item counts as owned and how that affects the store badge. Each test writes
 * saved flags, saved levels or star-pricing switches, then asks GetPurchased or the badge counter
 * for the result. The fixture puts preferences and cloud saves in memory and resets the static
 * managers, so nothing carries over from one test to the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/DeviceFeedback.h"
#include "core/EconomyLoader.h"
#include "core/ItemOwnership.h"
#include "core/SaveManager.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/cloud_save/CloudSave.h"
#include "store/StoreBadgeCounter.h"
#include "store/StoreFunctions.h"
#include "support/FakeCloudSave.h"

namespace {

// A fresh install: default saved values, the built-in economy and catalogue.
class StoreOwnershipTest : public ::testing::Test {
protected:
    // The storage is installed before any manager is reset, and the cloud variables are set up
    // last, on top of the empty storage and cleared state.
    void SetUp() override
    {
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::CloudSave::Install(std::make_unique<tz::FakeCloudSave>("this-device"));
        SaveManager::ResetState();
        EconomyLoader::ResetToDefaults();
        DeviceFeedback::ResetState();
        ItemOwnership::ResetState();
        SaveManager::SetupCloudVars();
    }
    // The managers are reset while the storage is still installed; the storage itself goes last.
    void TearDown() override
    {
        DeviceFeedback::ResetState();
        ItemOwnership::ResetState();
        EconomyLoader::ResetToDefaults();
        SaveManager::ResetState();
        platform::CloudSave::Install(nullptr);
        platform::Preferences::Install(nullptr);
    }
};

TEST_F(StoreOwnershipTest, AFreshInstallOwnsTheStarterItemsAndWhatStarsDoNotPrice)
{
    // Two kinds of item are owned from the start: starter items such as "wheel-0", and items whose
    // star pricing is switched off, such as the fart effects and the grinders.
    for (const char* owned : {"wheel-0", "wheel-4", "rocket-0", "ramp-0-stump", "rescue-shark",
                              "fart-rainbow", "fart-emoji", "grinder", "supergrinder", "infinitebean"}) {
        EXPECT_TRUE(StoreFunctions::GetPurchased(owned)) << owned;
    }
    // The empty id and unknown ids give false like any unbought item.
    for (const char* notOwned : {"wheel-1", "rocket-7", "ramp-9-sticktire", "tnt", "ramp-bomb", "rescue-fly",
                                 "truckunlock", "rocketshipunlock", "asteroidcream", "bean", "quartermachine",
                                 "shirt_placeholder", "beanie", "", "no-such-item"}) {
        EXPECT_FALSE(StoreFunctions::GetPurchased(notOwned)) << notOwned;
    }
    EXPECT_FALSE(StoreFunctions::StoreItemUsesStars("fart-emoji"));
    EXPECT_TRUE(StoreFunctions::StoreItemUsesStars("rescue-fly"));
    EXPECT_TRUE(StoreFunctions::StoreItemUsesStars("wheel-1"));

    // Priced in stars, a fart effect needs its flag like any other item.
    EconomyLoader::fartRainbowUseStars = true;
    // The same item was owned at the top of this test. Switching its star pricing on is enough to
    // take that away until its flag is set.
    EXPECT_FALSE(StoreFunctions::GetPurchased("fart-rainbow"));
    SaveManager::fart_rainbow_purchased.SetValue(true);
    EXPECT_TRUE(StoreFunctions::GetPurchased("fart-rainbow"));
}

TEST_F(StoreOwnershipTest, SavedFlagsKeepTheirOlderNumbering)
{
    struct Case {
        const char* item;
        platform::CloudBool* flag;
    };
    for (const Case& c : {Case{"rescue-fly", &SaveManager::rescue_animal_fly_purchased},
                          Case{"ramp-9-sticktire", &SaveManager::ramp9purchased},
                          Case{"ramp-8-tvstump", &SaveManager::ramp8purchased},
                          Case{"tnt-quarter", &SaveManager::rampbomb1purchased},
                          Case{"ramp-bomb", &SaveManager::rampbomb6purchased},
                          Case{"truckunlock", &SaveManager::truckpurchased}}) {
        SCOPED_TRACE(c.item);
        // Flags set in earlier rounds stay set, so this also shows that none of them unlocks the
        // current item, for example that the flag of "ramp-9-sticktire" does not unlock
        // "ramp-8-tvstump".
        EXPECT_FALSE(StoreFunctions::GetPurchased(c.item));
        c.flag->SetValue(true);
        EXPECT_TRUE(StoreFunctions::GetPurchased(c.item));
    }
    // The variable name and the saved key differ: ramp9purchased is stored as "ramp8purchased".
    // Purchases are saved under the key, so changing it to match the variable would leave existing
    // ones unread.
    EXPECT_EQ(SaveManager::ramp9purchased.Key(), "ramp8purchased");
    EXPECT_EQ(SaveManager::ramp8purchased.Key(), "ramptvstumppurchased");
}

// Levels count from 0, so the top is one less than the number of levels: 4 for "bean" with five, 5
// for "asteroidcreamupgrades" with six. Level 4 therefore owns the first but not the second.
TEST_F(StoreOwnershipTest, ATieredUpgradeIsOwnedAtItsTopLevel)
{
    SaveManager::bean.SetValue(3);
    EXPECT_FALSE(StoreFunctions::GetPurchased("bean"));
    SaveManager::bean.SetValue(4);
    EXPECT_TRUE(StoreFunctions::GetPurchased("bean"));
    SaveManager::asteroidcreamupgrades.SetValue(4);
    EXPECT_FALSE(StoreFunctions::GetPurchased("asteroidcreamupgrades"));
    SaveManager::asteroidcreamupgrades.SetValue(5);
    EXPECT_TRUE(StoreFunctions::GetPurchased("asteroidcreamupgrades"));
}

TEST_F(StoreOwnershipTest, EveryCataloguedPlainItemHasASavedFlag)
{
    // Every item priced in stars and every ownership flag set: an item the rule does not know would
    // still read as not owned, and the store badge would count it for ever.
    for (bool* usesStars : {&EconomyLoader::fartFlamesUseStars, &EconomyLoader::fartBubblesUseStars,
                            &EconomyLoader::fartGreenGasUseStars, &EconomyLoader::fartRainbowUseStars,
                            &EconomyLoader::fartEmojiUseStars, &EconomyLoader::fartGoopUseStars,
                            &EconomyLoader::fartStreamUseStars, &EconomyLoader::fartRocketUseStars,
                            &EconomyLoader::fartTrashUseStars, &EconomyLoader::grinderUseStars,
                            &EconomyLoader::superGrinderUseStars, &EconomyLoader::infBeanUseStars}) {
        *usesStars = true;
    }
    for (const SaveManager::CloudKey& key : SaveManager::CloudKeys()) {
        // get_if gives null for variables of another type, so levels and counters are passed over.
        // The variant holds a pointer, hence the double dereference below.
        auto* const* flag = std::get_if<platform::CloudBool*>(&key.variable);
        // Flags are picked by name, so an ownership flag whose field lacks "purchased" would stay
        // unset and its item would fail below.
        if (flag && key.field.find("purchased") != std::string_view::npos) {
            (*flag)->SetValue(true);
        }
    }
    for (const auto& [page, records] : StoreFunctions::StoreListing) {
        if (page == "store_hats" || page == "store_merch") {
            continue;
        }
        for (const StoreData& record : records) {
            // Tiered upgrades are left out because a saved level decides their ownership, and this
            // test sets only flags.
            if (!StoreFunctions::StoreItemIsTiered(record.Type) && record.Type != "quartermachine") {
                EXPECT_TRUE(StoreFunctions::GetPurchased(record.Type)) << page << " " << record.Type;
            }
        }
    }
}

TEST_F(StoreOwnershipTest, TheStoreBadgeLeavesOwnedItemsOut)
{
    // 500 covers each of the three prices below, so the counts depend on ownership alone.
    SaveManager::EarnNormalCurrency(500);
    auto item = [](std::string id, int cost) {
        StoreData data(id, "", "", "");
        data.Cost = cost;
        return data;
    };
    const std::vector<StoreData> wheels{item("wheel-0", 10), item("wheel-1", 100), item("wheel-5", 200)};
    // "wheel-0" is owned from the start, which leaves "wheel-1" and "wheel-5".
    EXPECT_EQ(StoreBadgeCounter::CountAffordableInStoreList(wheels), 2);
    SaveManager::wheel1purchased.SetValue(true);
    // The balance has not changed, so the drop from 2 to 1 comes only from the flag of "wheel-1".
    EXPECT_EQ(StoreBadgeCounter::CountAffordableInStoreList(wheels), 1);
}

} // namespace
