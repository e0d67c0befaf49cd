/*
 * Checks the store's featured offers from their JSON entry to the panel that shows them. The first
 * table feeds entries to OfferJSONToPanelPage and compares the page that comes back. The other
 * tests build a side panel from its template, add pages straight to it and drive it through turns,
 * removals, purchases and taps. Time moves only when a test steps the engine, so the waits are
 * worked out from the lengths of the slide, the wiggle and the countdown. Dots, countdown and
 * shown page are all read from the panel's own members.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/store/StoreFixture.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreCanvasSidePanel.h"
#include "store/StoreScreenParts.h"
#include "store/StoreScreenTemplates.h"

namespace tz {
namespace {

using ItemType = StoreCanvasCore::ItemType;

// The expected star price is the catalogue record's own.
constexpr int RecordPrice = -2;

// One JSON entry and the page expected from it. When givesPage is false the test stops before the
// fields after it, so those rows hold fillers there. A costStars of -1 goes with a price given as
// text in cost, and RecordPrice is swapped for the catalogue's price when the row is checked.
struct EntryCase {
    const char* name;
    const char* json;
    bool givesPage;
    e_PageInfoType type;
    ItemType itemType;
    const char* itemID;
    const char* title;
    const char* iconID;
    int costStars;
    std::optional<std::string> cost;
};

class OfferJSONToPanelPage : public StoreFixture, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(OfferJSONToPanelPage, ReadsTheEntry)
{
    const EntryCase& c = GetParam();
    // The magnet has two of its tiers bought.
    SaveManager::magnet.SetValue(2);
    // Fixed tiers make the expected price independent of the catalogue: with two bought, the
    // current tier is index 2 of {100, 200, 300, 400}, hence the 300 in the
    // TieredOfferAtItsCurrentTier row.
    for (StoreData& record : StoreFunctions::StoreListing["store_powerups"]) {
        if (record.Type == "magnet") {
            record.CostTier = {100, 200, 300, 400};
        }
    }
    const std::optional<engine::JsonValue> node = engine::ParseJson(c.json);
    ASSERT_TRUE(node);
    const std::optional<PageInfo> page = StoreCanvasManager::OfferJSONToPanelPage(*node);
    // An assertion, because the checks below read through the optional. Once it holds, an empty
    // page means that the row expected none, and the early return is a pass.
    ASSERT_EQ(page.has_value(), c.givesPage);
    if (!page) {
        EXPECT_FALSE(log.Contains("Selected offer: "));
        return;
    }
    EXPECT_EQ(page->type, c.type);
    EXPECT_EQ(page->itemType, c.itemType);
    EXPECT_EQ(page->itemID, c.itemID);
    EXPECT_EQ(page->title, c.title);
    EXPECT_EQ(page->iconID, c.iconID);
    // The lookup uses the expected id, not the entry's item-name: "grindernow" has to come back as
    // "grinder", and it is the grinder's record that gives the price.
    EXPECT_EQ(page->costStars, c.costStars == RecordPrice
                                   ? StoreFunctions::GetStoreDataCost(StoreFunctions::GetStoreData(c.itemID))
                                   : c.costStars);
    EXPECT_EQ(page->cost, c.cost);
    // The log line belongs to offers alone, and it is written even for an unlisted item, whose
    // page has the Offer type but no title, icon or price.
    EXPECT_EQ(log.Contains("Selected offer: "), page->type == e_PageInfoType::Offer);
}

// The rows cover the type in mixed case ("mErCh", "Offer"), a number read as text (12 gives "12"),
// types that give no page (banner, or none at all), and offers that take their title, icon and
// price from the store instead of the entry. An item-type that is not known, such as "gadget",
// becomes ITEM_OTHER and does not reject the entry.
INSTANTIATE_TEST_SUITE_P(
    Entries, OfferJSONToPanelPage,
    ::testing::Values(
        EntryCase{"MerchInAnyCase",
                  R"({"type": "mErCh", "icon": "wobzel_shirt_merch", "name": "Shirt", "desc": "Soft",
                      "cost": "$20", "id": "https://shop.test/shirt"})",
                  true, e_PageInfoType::Merch, ItemType::ITEM_OTHER, "https://shop.test/shirt", "Shirt",
                  "wobzel_shirt_merch", -1, "$20"},
        EntryCase{"SpecialWithNumbersReadAsText",
                  R"({"type": "special", "icon": "Plush-Icon", "name": 12, "cost": "generic",
                      "id": "video://Plush"})",
                  true, e_PageInfoType::Special, ItemType::ITEM_OTHER, "video://Plush", "12", "Plush-Icon",
                  -1, "generic"},
        EntryCase{"BannerGivesNoPage", R"({"type": "banner", "id": "https://shop.test/"})", false,
                  e_PageInfoType::Merch, ItemType::ITEM_OTHER, "", "", "", 0, std::nullopt},
        EntryCase{"NoTypeGivesNoPage", R"({"item-name": "magnet", "item-type": "upgrade"})", false,
                  e_PageInfoType::Merch, ItemType::ITEM_OTHER, "", "", "", 0, std::nullopt},
        EntryCase{"GrinderNowIsTheGrinder",
                  R"({"type": "offer", "category-name": "store_specials", "item-name": "grindernow",
                      "item-type": "upgrade"})",
                  true, e_PageInfoType::Offer, ItemType::ITEM_UPGRADE, "grinder", "Star Grinder",
                  "Grinder-Icon", RecordPrice, std::nullopt},
        EntryCase{"HatAtTheBasePrice",
                  R"({"type": "Offer", "category-name": "store_hats", "item-name": "captain",
                      "item-type": "hat"})",
                  true, e_PageInfoType::Offer, ItemType::ITEM_HAT, "captain", "HATS", "captain", 1000,
                  std::nullopt},
        EntryCase{"TieredOfferAtItsCurrentTier",
                  R"({"type": "offer", "category-name": "store_powerups", "item-name": "magnet",
                      "item-type": "upgrade"})",
                  true, e_PageInfoType::Offer, ItemType::ITEM_UPGRADE, "magnet", "Black Hole", "Magnet-Icon",
                  300, std::nullopt},
        EntryCase{"UnlistedItemGivesAnEmptyPage",
                  R"({"type": "offer", "category-name": "store_powerups", "item-name": "nothing",
                      "item-type": "gadget"})",
                  true, e_PageInfoType::Offer, ItemType::ITEM_OTHER, "nothing", "", "", 0, std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// A lone panel from its template with three pages, on the fixture's fixed frames.
class SidePanelTest : public StoreFixture {
protected:
    // The base set-up has to come first, since the panel and the dot are created in the current
    // engine. The dot is switched off because it serves as the template handed to SetDotTemplate,
    // not as a dot of the header.
    void SetUp() override
    {
        StoreFixture::SetUp();
        engine::GameObject* object =
            engine::Engine::Current().Instantiate(StoreScreenTemplates::SidePanelTemplate);
        panel = object->GetComponent<StoreCanvasSidePanel>();
        ASSERT_NE(panel, nullptr);
        dot = engine::Engine::Current().CreateObject("Dot")->AddComponent<engine::Image>();
        dot->gameObject()->SetActive(false);
        // OnDot compares a dot's sprite with this very pointer, so the panel must be given these
        // two objects and not sprites loaded again.
        on = StoreScreenParts::Sprite("dot-on");
        off = StoreScreenParts::Sprite("dot-off");
    }
    // Page i is titled "page i", has the id "itemi" and costs 100 * (i + 1) stars, so page 2 costs
    // 300. The pages go in before the dots and before the first display. The idle wiggle is
    // started last, so the panel is still animating when this returns; a test that needs it at
    // rest calls Settle.
    void AddPages(int count)
    {
        for (int i = 0; i < count; ++i) {
            panel->AddItemPage(nullptr, "page " + std::to_string(i), "text " + std::to_string(i),
                               std::nullopt, "item" + std::to_string(i), 100 * (i + 1),
                               ItemType::ITEM_UPGRADE);
        }
        if (count > 1) {
            panel->SetDotTemplate(dot, {on, off});
            panel->SetUpDots(count);
        } else {
            // A single page gets no dot template and no dots; its arrows and dot background are
            // hidden instead.
            panel->SetScrollerActive(false);
        }
        panel->DisplayPage(0);
        panel->UpdateDots();
        panel->IdleAnimateItem();
        wrapperEngine->Step();
    }
    std::string Title() const { return panel->titleText.Get()->text(); }
    // The index of the dot showing the "on" sprite; -1 when none does.
    int OnDot() const
    {
        int found = -1;
        // Goes through all the dots without stopping at the first match, so a second lit dot fails
        // the test instead of going unnoticed.
        for (std::size_t i = 0; i < panel->headerDotObj->size(); ++i) {
            if ((*panel->headerDotObj)[i].Get()->sprite() == on) {
                EXPECT_EQ(found, -1) << "two dots are on";
                found = static_cast<int>(i);
            }
        }
        return found;
    }
    // Two seconds outlast a slide and the wiggle after it (1.1 + 0.75 = 1.85 s), and stay below
    // the 5 s idle wait, so no page turns by itself meanwhile.
    void Settle() { wrapperEngine->RunFor(2.0); }

    StoreCanvasSidePanel* panel = nullptr;
    engine::Image* dot = nullptr;
    std::shared_ptr<engine::Sprite> on;
    std::shared_ptr<engine::Sprite> off;
};

TEST_F(SidePanelTest, TurnsWrapBothWaysWithTheirDots)
{
    AddPages(3);
    EXPECT_EQ(panel->headerDotObj->size(), 3u);
    EXPECT_EQ(OnDot(), 0);
    // Starts from the last page so that one step forward must wrap to 0.
    panel->DisplayPage(2);
    panel->NextItem();
    EXPECT_EQ(panel->curPanelItem, 0);
    EXPECT_EQ(Title(), "page 0");
    EXPECT_EQ(OnDot(), 0);
    // The page that was shown slides out on the copies.
    EXPECT_TRUE(panel->copyTitle.Get()->gameObject()->activeSelf());
    EXPECT_EQ(panel->copyTitle.Get()->text(), "page 2");
    EXPECT_TRUE(panel->isAnimating);
    // No frame runs between the two turns, so this one comes while the first slide is still under
    // way. The index, title and dot must change at once all the same, wrapping from 0 back to 2;
    // only the movement takes time.
    panel->PrevItem();
    EXPECT_EQ(panel->curPanelItem, 2);
    EXPECT_EQ(Title(), "page 2");
    EXPECT_EQ(OnDot(), 2);
    Settle();
    EXPECT_FALSE(panel->isAnimating);
    EXPECT_FALSE(panel->copyTitle.Get()->gameObject()->activeSelf());
    // After the slide the title has to rest exactly at the target's x, even though the second turn
    // interrupted the first.
    EXPECT_FLOAT_EQ(panel->titleText.Get()->transform()->localPosition().x,
                    panel->targetX.Get()->localPosition().x);
}

TEST_F(SidePanelTest, RemovingPagesKeepsTheShownPageOrShowsTheFirst)
{
    // The wiggle must be over before the removals, otherwise the "no slide" check below would see
    // the set-up's animation.
    AddPages(3);
    Settle();
    panel->DisplayPage(2);
    // Page 1 lies before the shown page 2, so the shown index drops to 1 while the title stays
    // "page 2".
    panel->RemovePageByIndex(1);
    EXPECT_EQ(panel->curPanelItem, 1);
    EXPECT_EQ(Title(), "page 2");
    EXPECT_EQ(panel->headerDotObj->size(), 2u);
    EXPECT_EQ(OnDot(), 1);

    // Removes "page 2" itself; only page 0 is left, and it is shown at once.
    panel->RemoveCurrentPage();
    EXPECT_EQ(panel->curPanelItem, 0);
    EXPECT_EQ(Title(), "page 0");
    EXPECT_FALSE(panel->isAnimating) << "no slide";
    EXPECT_EQ(OnDot(), 0);

    // Out of range and unknown ids do nothing.
    panel->RemovePageByIndex(5);
    panel->RemovePageByIndex(-1);
    panel->RemovePageByID("item7");
    EXPECT_EQ(panel->PageCount(), 1);

    // The last page goes: the panel hides, its countdown stops and turns do nothing.
    panel->RemovePageByID("item0");
    EXPECT_EQ(panel->PageCount(), 0);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    panel->NextItem();
    panel->PrevItem();
    panel->DisplayPage(0);
    panel->RefreshItem();
    EXPECT_EQ(panel->GetCurrentItemID(), "");
    // Ten seconds is twice the idle wait, so a countdown that still ran on the hidden panel would
    // show up as a changed value.
    const float countdown = panel->timeToNextPage;
    wrapperEngine->RunFor(10.0);
    EXPECT_EQ(panel->timeToNextPage, countdown);
}

TEST_F(SidePanelTest, TheCountdownWaitsForAnimationsAndAnArrowSetsTheLongerWait)
{
    AddPages(3);
    // The idle animation after the set-up holds the countdown.
    EXPECT_TRUE(panel->isAnimating);
    const float start = panel->timeToNextPage;
    // Half a second lies within the 0.75 s wiggle, so the countdown must not have moved at all,
    // hence the exact comparison.
    wrapperEngine->RunFor(0.5);
    EXPECT_EQ(panel->timeToNextPage, start);
    Settle();
    EXPECT_FALSE(panel->isAnimating);
    EXPECT_FLOAT_EQ(panel->idlePageTime, 5.0f);
    EXPECT_FLOAT_EQ(panel->interactedPageTime, 20.0f);

    // Goes through the button's wired press instead of calling NextItem, because it is the arrow
    // that sets the 20 s wait in place of the usual 5 s.
    panel->rightButton.Get()->Press();
    EXPECT_EQ(panel->curPanelItem, 1);
    EXPECT_FLOAT_EQ(panel->timeToNextPage, 20.0f);
    // The slide (1.1 s) and the wiggle (0.75 s) go first; then 20 s of idle time.
    wrapperEngine->RunFor(1.9 + 19.5);
    EXPECT_EQ(panel->curPanelItem, 1);
    // The turn is due 1.1 + 0.75 + 20 = 21.85 s after the press. The run above stops at 21.4 s,
    // still on page 1, and this one ends at 22.4 s. The new slide is then still running and holds
    // the countdown, so it reads the full 5 s again.
    wrapperEngine->RunFor(1.0);
    EXPECT_EQ(panel->curPanelItem, 2);
    EXPECT_FLOAT_EQ(panel->timeToNextPage, 5.0f);
}

TEST_F(SidePanelTest, ALonePageTurnsToItselfWithASlide)
{
    AddPages(1);
    EXPECT_FALSE(panel->leftButton.Get()->gameObject()->activeSelf());
    EXPECT_FALSE(panel->dotBG.Get()->activeSelf());
    Settle();
    // The wiggle after the set-up (0.75 s), then 5 s of idle time.
    wrapperEngine->RunFor(3.5);
    EXPECT_FALSE(panel->isAnimating);
    // The turn is due at 0.75 + 5 = 5.75 s. Settle and the run above reach 5.5 s; this run reaches
    // 6.1 s, inside the 1.1 s slide. With one page the index stays 0, so the animation and the
    // copied title are what show that a turn took place.
    wrapperEngine->RunFor(0.6);
    EXPECT_TRUE(panel->isAnimating) << "turned after 5 s";
    EXPECT_EQ(panel->curPanelItem, 0);
    EXPECT_EQ(panel->copyTitle.Get()->text(), "page 0");
}

TEST_F(SidePanelTest, BoughtOffersGoAndTieredOffersMoveToTheirNextTier)
{
    for (StoreData& record : StoreFunctions::StoreListing["store_powerups"]) {
        if (record.Type == "magnet") {
            record.CostTier = {100, 200, 300, 400};
        }
    }
    // Three kinds of page: an upgrade with tiers, a hat that is either owned or not, and an entry
    // that is no store item and so can't be bought here.
    panel->AddItemPage(nullptr, "Star Vortex", "", std::nullopt, "magnet", 100, ItemType::ITEM_UPGRADE);
    panel->AddItemPage(nullptr, "HATS", "", std::nullopt, "captain", 1000, ItemType::ITEM_HAT);
    panel->AddItemPage(nullptr, "Plush", "", std::string("generic"), "video://Plush", -1,
                       ItemType::ITEM_OTHER);
    panel->SetDotTemplate(dot, {on, off});
    panel->SetUpDots(0);
    panel->DisplayPage(0);

    // One tier bought moves the magnet to index 1 of its tiers: the price goes from 100 to 200 and
    // the title from "Star Vortex" to "Gravity Well". The owned hat loses its page, and the plush
    // moves up from index 2 to index 1.
    SaveManager::magnet.SetValue(1);
    platform::CloudBool* captain = SaveManager::GetHatCloudBool("captain");
    ASSERT_NE(captain, nullptr);
    captain->SetValue(true);
    panel->RemoveAllPurchasedItems();
    ASSERT_EQ(panel->PageCount(), 2);
    EXPECT_EQ(Title(), "Gravity Well");
    EXPECT_EQ(panel->priceText.Get()->text(), "200");
    EXPECT_EQ((*panel->pageData)[1].id, "video://Plush");
    // The dots were set up with 0, so this count must come from the pages left after the
    // purchases.
    EXPECT_EQ(panel->headerDotObj->size(), 2u);
}

// What a tap on each kind of page opens, and which addresses and scenes are refused.
struct OpenCase {
    const char* name;
    const char* id;
    bool web;
    bool scene;
    bool video;
};

// Takes the panel from SidePanelTest and adds the table's parameter; each row gets a new panel
// holding one page.
class SidePanelOpens : public SidePanelTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SidePanelOpens, OnlyItsOwnKind)
{
    const OpenCase& c = GetParam();
    // Web pages are checked against this host, so it has to be set before any page is opened.
    platform::Settings::Get().Set("shop_host", "https://shop.test");
    panel->AddItemPage(nullptr, "t", "d", std::string("generic"), c.id, -1, ItemType::ITEM_OTHER);
    panel->DisplayPage(0);
    // All three openers are tried on the same page, whatever its kind. Each must return false and
    // log its own message for an id it does not take, so "magnet" gives three refusals and the
    // Theatre scene gives two.
    EXPECT_EQ(panel->OpenCurrentWebPage(), c.web);
    EXPECT_EQ(panel->OpenCurrentScene(), c.scene);
    EXPECT_EQ(panel->OpenCurrentVideo(), c.video);
    const std::string id = c.id;
    EXPECT_EQ(log.Contains("item ID given (" + id + ") not recognized as URL"), !c.web);
    EXPECT_EQ(log.Contains("item ID given (" + id + ") not recognized as a Scene"), !c.scene);
    EXPECT_EQ(log.Contains("item ID given (" + id + ") not recognized as a Video"), !c.video);
    // Looks at what reached the opener as well as at the return value: a refused address must not
    // have been passed on.
    EXPECT_EQ(platform::UrlOpener::Get().Opened().size(), c.web ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, SidePanelOpens,
    ::testing::Values(OpenCase{"ShopPage", "https://shop.test/collections/wobzel-wear", true, false, false},
                      OpenCase{"ForeignHost", "https://elsewhere.test/shop", false, false, false},
                      OpenCase{"PlainHttpShop", "http://shop.test/collections", false, false, false},
                      OpenCase{"LookalikeHost", "https://shop.test.evil/x", false, false, false},
                      OpenCase{"Theatre", "scene://Theatre", false, true, false},
                      OpenCase{"LoadingScene", "scene://Loading", false, false, false},
                      OpenCase{"UnlistedScene", "scene://Test", false, false, false},
                      OpenCase{"OtherVideo", "video://Bloopers", false, false, true},
                      OpenCase{"Item", "magnet", false, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SidePanelTest, OpeningThePlushShopPageIsReported)
{
    // The host is set with a trailing slash here and without one in the table above; both forms
    // must match the shop's pages.
    platform::Settings::Get().Set("shop_host", "https://shop.test/");
    panel->AddItemPage(nullptr, "t", "d", std::string("generic"),
                       "https://shop.test/collections/wobzel-wear/products/wobzel-plush-toy", -1,
                       ItemType::ITEM_OTHER);
    panel->DisplayPage(0);
    EXPECT_TRUE(panel->OpenCurrentWebPage());
    // Counts the matching events instead of looking for one, so a click reported twice fails too.
    int reported = 0;
    for (const auto& event : backend->Events()) {
        reported += event.name == "wobzel_plush_featured_clicked_website" ? 1 : 0;
    }
    EXPECT_EQ(reported, 1);
}

// The page look: go, star price and price text.
TEST_F(SidePanelTest, PagesShowTheirPriceKind)
{
    // The text price decides the look: "generic" gives GO with the triple star and no price, "$20"
    // is shown as it stands without a star, and a page without text shows its stars, 1500. The
    // page costing 0 stars reads FREE and keeps the star.
    panel->AddItemPage(nullptr, "go", "", std::string("generic"), "video://Plush", -1, ItemType::ITEM_OTHER);
    panel->AddItemPage(nullptr, "stars", "", std::nullopt, "magnet", 1500, ItemType::ITEM_UPGRADE);
    panel->AddItemPage(nullptr, "shirt", "", std::string("$20"), "https://shop.test/", -1,
                       ItemType::ITEM_OTHER);
    panel->AddItemPage(nullptr, "free", "", std::string(), "magnet", 0, ItemType::ITEM_UPGRADE);
    struct Look {
        const char* buy;
        const char* price;
        bool star;
        bool triple;
    };
    // Row i describes page i, so the rows must stay in the order in which the pages were added,
    // and the loop's 4 must match both.
    const Look looks[] = {{"GO", "", false, true},
                          {"BUY", "1500", true, false},
                          {"BUY", "$20", false, false},
                          {"BUY", "FREE", true, false}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        panel->DisplayPage(i);
        EXPECT_EQ(panel->buyText.Get()->text(), looks[i].buy);
        EXPECT_EQ(panel->priceText.Get()->text(), looks[i].price);
        EXPECT_EQ(panel->starImg.Get()->gameObject()->activeSelf(), looks[i].star);
        EXPECT_EQ(panel->starTripleImg.Get()->gameObject()->activeSelf(), looks[i].triple);
    }
}

} // namespace
} // namespace tz
