/*
 * Checks the store's rules as questions asked of StoreFunctions: what is owned, equipped, locked,
 * hidden, priced or on offer. The answers depend on saved values, on EconomyLoader's static
 * switches and on the catalogue, so tests write those directly and ask again. Many tests change
 * state step by step, and a later expectation then relies on the earlier writes. The pip and
 * manifest tests also need engine objects or files, and the pips are counted only after an engine
 * step.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/platform/TempFolder.h"
#include "game/store/StoreFixture.h"
#include "store/StoreFunctions.h"
#include "support/FakeCloudSave.h"

namespace tz {
namespace {

using StoreRulesTest = StoreFixture;

TEST_F(StoreRulesTest, TieredUpgradesAreOwnedFromTheirTopLevelOn)
{
    struct Case {
        const char* item;
        int level;
        bool owned;
    };
    // Owned means at or above the top level: the magnet is not owned at 3, is at 4, and stays
    // owned at 9. A negative level is simply not owned.
    for (const Case& c : {Case{"magnet", 3, false}, Case{"magnet", 4, true}, Case{"magnet", 9, true},
                          Case{"asteroidcreamupgrades", 4, false}, Case{"asteroidcreamupgrades", 5, true},
                          Case{"bean", -1, false}}) {
        SCOPED_TRACE(std::string(c.item) + " at " + std::to_string(c.level));
        // Finds the saved variable by its field name. std::get throws if the entry holds another
        // type, so a case may only name an integer field.
        for (const SaveManager::CloudKey& key : SaveManager::CloudKeys()) {
            if (key.field == c.item) {
                std::get<platform::CloudInt*>(key.variable)->SetValue(c.level);
            }
        }
        EXPECT_EQ(StoreFunctions::GetPurchased(c.item), c.owned);
        EXPECT_EQ(StoreFunctions::GetCurrentTier(c.item), c.level);
    }
    // An item without levels reports tier -1, yet it still has a maximum tier. For
    // asteroidcreamupgrades that maximum is 6 while ownership starts at level 5, so the two
    // numbers must not be used for each other.
    EXPECT_EQ(StoreFunctions::GetCurrentTier("asteroidcream"), -1);
    EXPECT_EQ(StoreFunctions::GetMaxTier("asteroidcream"), 6);
    EXPECT_EQ(StoreFunctions::GetMaxTier("asteroidcreamupgrades"), 6);
    EXPECT_EQ(StoreFunctions::GetMaxTier("bean"), 5);
}

TEST_F(StoreRulesTest, EquippingFollowsTheSavedChoiceTable)
{
    // The steps share one set of saved values, so moving or removing one changes what the later
    // ones should see.
    struct Step {
        const char* equip;
        const char* checkEquipped;
        bool equipped;
    };
    // Applied in order: each step equips one item, then tests one item.
    const Step steps[] = {
        {"wheel-5", "wheel-5", true},
        {"wheel-5", "wheel-5", true}, // wheels never toggle off
        {"ramp-8-tvstump", "ramp-8-tvstump", true},
        {"rescue-hamster", "rescue-hamster", true},
        {"fart-goop", "fart-goop", true},
        {"fart-goop", "fart-goop", false}, // effects toggle to "none"
        {"tnt", "tnt", true},
        {"tnt", "tnt", false},
        {"tnt", "tnt", true},
        {"tnt-half", "tnt", false}, // one explosive at a time
        {"supergrinder", "supergrinder", true},
        {"grinder", "supergrinder", false},
        {"asteroidcream", "asteroidcream", true},
        {"asteroidcream", "asteroidcream", true},
        {"truckunlock", "truckunlock", false},
        {"truckunlock", "truckunlock", true},
        {"bean", "bean", true},
        {"quartermachine", "quartermachine", false},
    };
    // The truck shows why the start matters: its first equip turns it off and the second turns it
    // on again. The two explosives share one saved number, as do the two grinders, so choosing one
    // drops the other.
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.equip) + " then " + step.checkEquipped);
        StoreFunctions::EquipOwnedItem(step.equip);
        EXPECT_EQ(StoreFunctions::GetIsEquipped(step.checkEquipped), step.equipped);
    }
    // The saved forms differ by kind: "wheel-5" and "ramp-8-tvstump" keep just their number,
    // "rescue-hamster" keeps the word after the dash, and an effect that was toggled off is stored
    // as "none".
    EXPECT_EQ(SaveManager::wheel.Value(), 5);
    EXPECT_EQ(SaveManager::ramp.Value(), 8);
    EXPECT_EQ(SaveManager::rescue_animal.Value(), "hamster");
    EXPECT_EQ(SaveManager::fart.Value(), "none");
    EXPECT_EQ(SaveManager::tnt.Value(), 2);
    EXPECT_EQ(SaveManager::grinder.Value(), 1);
    // Every equip asks for a cloud save, also when nothing changed.
    EXPECT_EQ(cloud->saveCalls, static_cast<int>(std::size(steps)));
    EXPECT_FALSE(StoreFunctions::ItemDoesEquip("magnet"));
    EXPECT_TRUE(StoreFunctions::ItemDoesEquip("wheel-1"));
    // The toggle for numeric choices: choosing the value already held gives 0, and any other
    // choice gives the second argument, so 1 and 3 give 3.
    EXPECT_EQ(StoreFunctions::GetInverseInt(3, 3), 0);
    EXPECT_EQ(StoreFunctions::GetInverseInt(1, 3), 3);
}

TEST_F(StoreRulesTest, PriceComesFromTheTierListTheSpecialsOrThePlainCost)
{
    // A local copy, so changing its prices leaves the catalogue alone. The plain cost of 7 is
    // unlike any tier price, which shows which source was used.
    StoreData bean = StoreFunctions::GetStoreData("store_powerups", "bean");
    bean.Cost = 7;
    bean.CostTier = {100, 200, 300, 400};
    EXPECT_EQ(StoreFunctions::GetStoreDataCost(bean), 100);
    // The saved level is the index into the tier list: level 0 reads 100 and level 3 reads 400,
    // the last entry. Level 4 is past the end.
    SaveManager::bean.SetValue(3);
    EXPECT_EQ(StoreFunctions::GetStoreDataCost(bean), 400);

    // A list too short for the level: the plain cost, with a warning.
    SaveManager::bean.SetValue(4);
    EXPECT_EQ(StoreFunctions::GetStoreDataCost(bean), 7);
    EXPECT_TRUE(log.Contains("no tier price for \"bean\" at level 4"));
    bean.CostTier.clear();
    EXPECT_EQ(StoreFunctions::GetStoreDataCost(bean), 7);

    StoreData grinder = StoreFunctions::GetStoreData("store_specials", "grinder");
    // The record's own cost is set to 5 to show that it is ignored: the specials take their price
    // from elsewhere.
    grinder.Cost = 5;
    EXPECT_EQ(StoreFunctions::GetStoreDataCost(grinder), 25000);
    EXPECT_EQ(
        StoreFunctions::GetStoreDataCost(StoreFunctions::GetStoreData("store_specials", "supergrinder")),
        20000);
    EXPECT_EQ(
        StoreFunctions::GetStoreDataCost(StoreFunctions::GetStoreData("store_specials", "infinitebean")),
        50000);
}

TEST_F(StoreRulesTest, AnItemWaitsForTheOneBeforeItOnItsPage)
{
    // With nothing bought yet, these are open. The list mixes items that wait for no other with a
    // hat and an unknown id, which also count as unlocked.
    for (const char* first : {"wheel-0", "wheel-1", "rocket-1", "ramp-8-tvstump", "tnt-quarter", "rescue-fly",
                              "fart-greengas", "quartermachine", "beanie", "no-such-item"}) {
        EXPECT_FALSE(StoreFunctions::GetLocked(first)) << first;
    }
    // The launcher chain reads the older numbering of its saved flags.
    EXPECT_TRUE(StoreFunctions::GetLocked("ramp-2-ramp"));
    // The digits in an id do not give the order of the chain: the flag of ramp 9 opens
    // "ramp-2-ramp", and the flag of wheel 3 opens "wheel-7".
    SaveManager::ramp9purchased.SetValue(true);
    EXPECT_FALSE(StoreFunctions::GetLocked("ramp-2-ramp"));
    EXPECT_TRUE(StoreFunctions::GetLocked("wheel-7"));
    SaveManager::wheel3purchased.SetValue(true);
    EXPECT_FALSE(StoreFunctions::GetLocked("wheel-7"));
    // Effects not priced in stars are owned, so their chain is open.
    EXPECT_FALSE(StoreFunctions::GetLocked("fart-rainbow"));
    // Pricing the effects in stars makes ownership depend on the saved flags, so the item before
    // this one is no longer owned and the lock closes.
    EconomyLoader::fartFlamesUseStars = true;
    EXPECT_TRUE(StoreFunctions::GetLocked("fart-rainbow"));
}

TEST_F(StoreRulesTest, TilesHideUntilTheirItemMakesSense)
{
    EXPECT_TRUE(StoreFunctions::StoreItemShouldHide("infinitebean") == false); // owned: not priced in stars
    // Once it is priced in stars the bean is no longer owned, which hides its tile until
    // showInfiniteBean brings it back.
    EconomyLoader::infBeanUseStars = true;
    EXPECT_TRUE(StoreFunctions::StoreItemShouldHide("infinitebean"));
    EconomyLoader::showInfiniteBean = true;
    EXPECT_FALSE(StoreFunctions::StoreItemShouldHide("infinitebean"));
    EXPECT_TRUE(StoreFunctions::StoreItemShouldHide("trucktime"));
    SaveManager::truckpurchased.SetValue(true);
    EXPECT_FALSE(StoreFunctions::StoreItemShouldHide("trucktime"));
    // The cream and its upgrades take turns: before the purchase just the cream shows, and after
    // it just the upgrades.
    EXPECT_FALSE(StoreFunctions::StoreItemShouldHide("asteroidcream"));
    EXPECT_TRUE(StoreFunctions::StoreItemShouldHide("asteroidcreamupgrades"));
    SaveManager::asteroidcreampurchased.SetValue(true);
    EXPECT_TRUE(StoreFunctions::StoreItemShouldHide("asteroidcream"));
    EXPECT_FALSE(StoreFunctions::StoreItemShouldHide("asteroidcreamupgrades"));
}

TEST_F(StoreRulesTest, FeaturedOffersLeaveOutWhatIsOwned)
{
    SaveManager::GetHatCloudBool("crown")->SetValue(true);
    SaveManager::magnet.SetValue(4);
    // Two of the seven entries are owned, which leaves five. An entry that cannot be read as a
    // named item of a known type passes through, so the last one stays although it names the owned
    // magnet.
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(R"([
        {"item-type": "upgrade", "item-name": "bean"},
        {"item-type": "hat", "item-name": "crown"},
        {"item-type": "upgrade", "item-name": "magnet"},
        {"item-type": "hat", "item-name": "beanie"},
        {"item-type": "bundle"},
        "not an offer",
        {"item-type": 3, "item-name": "magnet"}
    ])");
    std::vector<nlohmann::ordered_json> offers = StoreFunctions::FilterFeaturedList(list);
    ASSERT_EQ(offers.size(), 5u);
    EXPECT_EQ(offers[0]["item-name"], "bean");
    // The kept offers close up but hold their order, while the log counts positions in the
    // incoming list: crown is 1 and magnet is 2.
    EXPECT_EQ(offers[1]["item-name"], "beanie");
    EXPECT_TRUE(log.Contains("Offer 1 already purchased"));
    EXPECT_TRUE(log.Contains("Offer 2 already purchased"));
}

TEST_F(StoreRulesTest, PipsSpreadAroundTheTileAndShowTheEarnedLevels)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* container = eng.CreateObject("Pips");
    // A child from before the call. It must be gone when the pips are counted, as must the five
    // pips of the first case when the second runs.
    engine::GameObject* old = eng.CreateObject("Old", container);
    engine::GameObject* prefab = eng.CreateObject("PipPrefab");
    prefab->AddComponent<engine::SpriteRenderer>();
    // The prefab is inactive, so CreatePips has to activate each copy itself.
    prefab->SetActive(false);

    struct Case {
        int amount;
        std::vector<float> ys;
    };
    // Both rows are centred on 0. Five pips sit 22 apart, from -44 to 44; six are packed 19.25
    // apart, from -48.125 to 48.125.
    for (const Case& c :
         {Case{5, {-44, -22, 0, 22, 44}}, Case{6, {-48.125f, -28.875f, -9.625f, 9.625f, 28.875f, 48.125f}}}) {
        SCOPED_TRACE(c.amount);
        StoreFunctions::CreatePips(container, c.amount, 2, prefab, 0.0f, 22.0f);
        wrapperEngine->Step();
        ASSERT_EQ(container->children().size(), static_cast<std::size_t>(c.amount));
        // Here i counts from the lowest pip. With five pips, i = 0 reads child 4 and i = 4 reads
        // child 0, so the two earned levels are the bottom two.
        for (int i = 0; i < c.amount; ++i) {
            // Each new pip goes first, so the last made (the top one) comes first.
            engine::GameObject* pip = container->children()[static_cast<std::size_t>(c.amount - 1 - i)].get();
            EXPECT_EQ(pip->name(), "Pip");
            EXPECT_TRUE(pip->activeSelf());
            EXPECT_NEAR(pip->transform()->localPosition().y, c.ys[static_cast<std::size_t>(i)], 1e-3f);
            EXPECT_EQ(pip->GetComponent<engine::SpriteRenderer>()->color(),
                      i < 2 ? StoreFunctions::COLOR_YELLOW : StoreFunctions::COLOR_GRAY);
        }
    }
    (void)old;
}

TEST_F(StoreRulesTest, TheStoreOpensOnTheRemotePageOrderWhenThereIsOne)
{
    EXPECT_EQ(StoreFunctions::GetStorePageOrder(), StoreFunctions::StorePageOrder);
    // The remote list replaces the built-in order as a whole: three names under "data" give a
    // store of three pages.
    EconomyLoader::StoreOrderPagesJSON_RemoteConfig =
        nlohmann::ordered_json::parse(R"({"data": ["store_hats", "store_farts", "store_wheels"]})");
    EXPECT_EQ(StoreFunctions::GetStorePageOrder(),
              (std::vector<std::string>{"store_hats", "store_farts", "store_wheels"}));
}

TEST_F(StoreRulesTest, TheManifestSellsOnlyHatsThatCanBeSavedAsOwned)
{
    std::vector<std::string> hats = store->GetHats();
    ASSERT_EQ(hats.size(), 64u);
    EXPECT_EQ(hats.front(), "beanie");
    EXPECT_EQ(hats.back(), "santa");

    // Entries that cannot be saved as owned would be sold again and again: they are left out.
    TempFolder folder;
    std::filesystem::create_directories(folder.Path() / "Hats");
    // Five of the seven entries are dropped: two names that are no known hat, an object without a
    // name, a bare number and a name that is not a string.
    std::ofstream(folder.Path() / "Hats" / "manifest.json")
        << R"({"Data": [{"name": "crown"}, {"name": "../x"}, {"name": "tophat"}, {"frames": 3}, 7,
                       {"name": ["pie"]}, {"name": "pie"}], "Animations": {}})";
    // The resource roots are shared by the whole process, so they are kept here and put back at
    // the end. The checks in between are EXPECT ones, which do not leave the test early.
    const std::vector<std::string> roots = engine::Resources::Roots();
    engine::Resources::SetRoots({folder.Path().string()});
    // A second instance has no parsed list yet, so it reads the manifest under the temporary root.
    StoreFunctions fresh;
    EXPECT_EQ(fresh.GetHats(), (std::vector<std::string>{"crown", "pie"}));
    EXPECT_EQ(log.Count("names no known hat; left out"), 5);
    // Parsed once per instance: the first instance keeps its list.
    EXPECT_EQ(store->GetHats().size(), 64u);
    engine::Resources::SetRoots(roots);
}

TEST_F(StoreRulesTest, HatsAreOwnedByTheirFlagWhileSingleHatsCostStars)
{
    EXPECT_FALSE(StoreFunctions::GetHatPurchased("crown"));
    SaveManager::GetHatCloudBool("crown")->SetValue(true);
    EXPECT_TRUE(StoreFunctions::GetHatPurchased("crown"));
    // A name without a saved flag counts as not owned and is logged, rather than ending in a null
    // access.
    EXPECT_FALSE(StoreFunctions::GetHatPurchased("../x"));
    EXPECT_TRUE(log.Contains("hat type of \"../x\" was not found"));
    EXPECT_EQ(store->CountOwnedHats(true), 1);
    EXPECT_EQ(store->CountOwnedHats(false), 63);
    // When single hats are not priced in stars they all count as owned, although just one flag is
    // set here.
    EconomyLoader::specificHatUseStars = false;
    EXPECT_TRUE(store->GetAllHatsPurchased());
}

} // namespace
} // namespace tz
