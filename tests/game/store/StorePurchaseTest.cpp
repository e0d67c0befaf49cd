/*
 * Buys items straight through the rules object that StoreFixture puts on its own game object, then
 * checks saved values, the recorded cloud, social and backend calls, and the captured log. Prices
 * live in the static StoreListing, so a test overwrites them before it buys, and the fixture
 * resets the catalogue around each test. Within a test, balance and ownership carry over from one
 * purchase to the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "game/store/StoreFixture.h"
#include "store/StoreFunctions.h"

namespace tz {
namespace {

using StorePurchaseTest = StoreFixture;

TEST_F(StorePurchaseTest, GrantsRaiseLevelsToTheirTopAndSetTheFlags)
{
    // Level 4 is the magnet's top, so buying it once more must leave 4 and not write 5.
    SaveManager::magnet.SetValue(4);
    store->PurchaseItem("magnet");
    EXPECT_EQ(SaveManager::magnet.Value(), 4);
    // From level 0 five calls reach the top of 5; the other two must change nothing.
    for (int i = 0; i < 7; ++i) {
        store->PurchaseItem("asteroidcreamupgrades");
    }
    EXPECT_EQ(SaveManager::asteroidcreamupgrades.Value(), 5);
    store->PurchaseItem("bean");
    EXPECT_EQ(SaveManager::bean.Value(), 1);

    // Cleared first, so that a true value afterwards can only come from the purchase, which equips
    // the truck as well as granting it.
    SaveManager::truckequipped.SetValue(false);
    store->PurchaseItem("truckunlock");
    EXPECT_TRUE(SaveManager::truckpurchased.Value());
    EXPECT_TRUE(SaveManager::truckequipped.Value());
    store->PurchaseItem("ramp-9-sticktire");
    EXPECT_TRUE(SaveManager::ramp9purchased.Value());

    // Counted as a difference because the purchases above may have saved too. An unknown id grants
    // nothing but still asks for one save.
    const int savesBefore = cloud->saveCalls;
    store->PurchaseItem("no-such-item");
    EXPECT_TRUE(log.Contains("Store item not implemented of given type: no-such-item"));
    EXPECT_EQ(cloud->saveCalls, savesBefore + 1);
}

TEST_F(StorePurchaseTest, AFartPurchaseIsReportedWithItsPrice)
{
    // Only the bought item costs 750, so a report carrying another record's price would not match.
    for (StoreData& data : StoreFunctions::StoreListing["store_farts"]) {
        data.Cost = data.Type == "fart-goop" ? 750 : 1;
    }
    store->PurchaseItem("fart-goop");
    EXPECT_TRUE(SaveManager::fart_goop_purchased.Value());
    bool reported = false;
    for (const auto& event : social->Events()) {
        if (event.name == "purchasedFart") {
            reported = true;
        }
    }
    EXPECT_TRUE(reported);
    bool backendCost = false;
    for (const auto& event : backend->Events()) {
        // Parameter values are compared as text, and one event holding the pair cost and "750" is
        // enough.
        for (const auto& [key, value] : event.parameters) {
            backendCost = backendCost || (event.name == "purchasedFart" && key == "cost" && value == "750");
        }
    }
    EXPECT_TRUE(backendCost);
}

TEST_F(StorePurchaseTest, RandomHatsCostTheQuarterMachinePriceAndFreeOnesNothing)
{
    SetQuarterPrice(400);
    SaveManager::EarnNormalCurrency(1000);
    const std::string bought = store->PurchaseRandomHat(false);
    ASSERT_FALSE(bought.empty());
    EXPECT_EQ(SaveManager::GetCurrency(), 600); // not the single-hat price
    EXPECT_TRUE(StoreFunctions::GetHatPurchased(bought));
    EXPECT_EQ(SaveManager::hat.Value(), bought);

    // The first hat is owned by now, so the draw cannot return it again, and the balance stays at
    // 1000 - 400 = 600.
    const std::string free = store->PurchaseRandomHat(true);
    ASSERT_FALSE(free.empty());
    EXPECT_NE(free, bought);
    EXPECT_EQ(SaveManager::GetCurrency(), 600);

    // Too few stars for a paid one: nothing is granted.
    SaveManager::SpendCurrency(500);
    // 600 - 500 leaves 100, below the price of 400; an empty name is how the caller learns that
    // nothing was granted.
    EXPECT_EQ(store->PurchaseRandomHat(false), "");
    EXPECT_EQ(store->CountOwnedHats(true), 2);
    EXPECT_EQ(SaveManager::GetCurrency(), 100);
}

TEST_F(StorePurchaseTest, RandomHatsComeOnlyFromTheHatsNotOwned)
{
    std::vector<std::string> hats = store->GetHats();
    // Starts at 1 so that hats[0] is the one hat left, which makes the random result predictable.
    for (std::size_t i = 1; i < hats.size(); ++i) {
        SaveManager::GetHatCloudBool(hats[i])->SetValue(true);
    }
    EXPECT_EQ(store->PurchaseRandomHat(true), hats[0]);
    EXPECT_EQ(store->PurchaseRandomHat(true), "");
    EXPECT_TRUE(log.Contains("Somehow random hat purchase was called when all hats are owned"));
}

TEST_F(StorePurchaseTest, ABoughtHatIsWornEvenWhenItWasWornBefore)
{
    SaveManager::EarnNormalCurrency(2000);
    // Worn but not yet owned: if buying used the equip toggle, this hat would end up as "none".
    SaveManager::hat.SetValue("crown");
    store->PurchaseSpecificHat("crown", 1000, false, false);
    EXPECT_EQ(SaveManager::hat.Value(), "crown");
    EXPECT_TRUE(SaveManager::GetHatCloudBool("crown")->Value());
    EXPECT_EQ(SaveManager::GetCurrency(), 1000);

    // Equipping an owned hat keeps its toggle.
    store->EquipHat("crown");
    EXPECT_EQ(SaveManager::hat.Value(), "none");
    store->EquipHat("crown");
    EXPECT_EQ(SaveManager::hat.Value(), "crown");
}

TEST_F(StorePurchaseTest, TheShirtPageOpensOnlyOnTheShopHost)
{
    struct Case {
        const char* host;
        const char* url;
        bool opens;
    };
    // The second address starts with the same characters as the shop host but names a different
    // host, so comparing prefixes is not enough. An empty shop_host matches nothing, and a plain
    // http host is refused even when the address agrees with it.
    for (const Case& c : {Case{"https://shop.test", "https://shop.test/shirts", true},
                          Case{"https://shop.test", "https://shop.test.evil.test/shirts", false},
                          Case{"https://shop.test", "javascript:alert(1)", false},
                          Case{"", "https://shop.test/shirts", false},
                          Case{"http://shop.test", "http://shop.test/shirts", false}}) {
        SCOPED_TRACE(std::string(c.host) + " " + c.url);
        // A new recording opener for each case keeps the count from including earlier cases.
        platform::UrlOpener::Install(std::make_unique<platform::UrlOpener>(true));
        platform::Settings::Get().Set("shop_host", c.host);
        EconomyLoader::muscleShirtURL = c.url;
        StoreFunctions::OpenShirtURL();
        EXPECT_EQ(platform::UrlOpener::Get().Opened().size(), c.opens ? 1u : 0u);
    }
}

TEST_F(StorePurchaseTest, TheHiddenResetNeedsTheWholeSequence)
{
    const auto& keys = StoreFunctions::DEBUG_ResetSequence;
    for (int i = 0; i < 4; ++i) {
        store->DEBUG_AdvanceResetCode(keys[static_cast<std::size_t>(i)]);
    }
    EXPECT_TRUE(log.Contains("3 left to full reset"));
    // Four right keys leave three, so the sequence has seven. One wrong key drops the position to
    // 0, not back by one.
    store->DEBUG_AdvanceResetCode(keys[4] + 1);
    EXPECT_TRUE(log.Contains("Incorrect, reset canceled"));
    EXPECT_EQ(store->DEBUG_ResetCodePos, 0);

    // Gives the reset something to wipe; a balance of 0 afterwards shows that it ran.
    SaveManager::EarnNormalCurrency(50);
    for (int key : keys) {
        store->DEBUG_AdvanceResetCode(key);
    }
    EXPECT_TRUE(log.Contains("Reset debug sequence matched, proceeding..."));
    EXPECT_EQ(SaveManager::GetCurrency(), 0);

    // Without the debug tools nothing resets.
    StoreFunctions::debugResetEnabled = false;
    SaveManager::EarnNormalCurrency(50);
    for (int key : keys) {
        store->DEBUG_AdvanceResetCode(key);
    }
    EXPECT_EQ(SaveManager::GetCurrency(), 50);
}

} // namespace
} // namespace tz
