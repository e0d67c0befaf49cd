/*
 * Tests the store's screen in two stages: single tiles made from their templates, then the whole
 * scene driven by button presses. A press goes through the tile to the screen and the rules, and
 * the tests then read the balance, the saved choice and what the tiles show. Balance and prices
 * are set before the scene is built. Engine time has to pass between actions, because pages hold
 * their taps while they slide in and other effects need a frame or a delay.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/store/StoreFixture.h"
#include "store/StoreCanvasHatShine.h"
#include "store/StoreCanvasItem.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreScenes.h"
#include "store/StoreScreenTemplates.h"

namespace tz {
namespace {

// Empties the balance before earning, since earning adds to what is there. The result is exactly
// the given number of stars.
void SetBalance(int stars)
{
    SaveManager::SpendCurrency(SaveManager::GetCurrency());
    SaveManager::EarnNormalCurrency(stars);
}

// Reads the object's own switch, so an object under a hidden parent still counts as shown. Null
// counts as hidden.
bool Shown(const engine::GameObject* object)
{
    return object && object->activeSelf();
}

// A lone tile from the upgrade tile template.
class StoreTileTest : public StoreFixture {
protected:
    StoreCanvasItem* NewTile(const char* templateName = StoreScreenTemplates::ItemTemplate)
    {
        engine::GameObject* object = engine::Engine::Current().Instantiate(templateName);
        return object->GetComponent<StoreCanvasItem>();
    }
    static std::string Price(StoreCanvasItem* tile) { return tile->priceText.Get()->text(); }
    static bool Affordable(StoreCanvasItem* tile) { return tile->affordable.Get()->enabled(); }
    // Counts the children as they are now, so callers step the engine first to let a rebuild
    // settle.
    static int PipCount(StoreCanvasItem* tile)
    {
        return static_cast<int>(tile->tierContainer.Get()->gameObject()->children().size());
    }
};

TEST_F(StoreTileTest, CostStarsShowsFreeNoPriceOrTheNumberAgainstTheBalance)
{
    struct Case {
        const char* name;
        int balance;
        int amount;
        const char* price;
        bool star;
        bool affordable;
        const char* equip;
    };
    // Zero and a negative amount mean different things: 0 is free, while -1 has no star price and
    // offers to equip. A balance equal to the price is enough, so 1000 buys at 1000 and 999 does
    // not.
    const Case cases[] = {
        {"free", 0, 0, "FREE", false, true, ""},
        {"no star price", 0, -1, "", false, true, "EQUIP"},
        {"one star short", 999, 1000, "1000", true, false, ""},
        {"just enough", 1000, 1000, "1000", true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance(c.balance);
        StoreCanvasItem* tile = NewTile();
        // Turned off first, so a star that shows afterwards was switched on by SetCostStars.
        tile->SetStarIcon(false);
        tile->SetCostStars(c.amount);
        EXPECT_EQ(Price(tile), c.price);
        EXPECT_EQ(Shown(tile->starImg.Get()->gameObject()), c.star);
        EXPECT_TRUE(Shown(tile->buyBox.Get()));
        EXPECT_EQ(Affordable(tile), c.affordable);
        EXPECT_EQ(tile->equipText.Get()->text(), c.equip);
    }
    // A plain cost text never marks the price as affordable and leaves the star as it was.
    SetBalance(5000);
    // The balance of 5000 would cover the 20 in the text, but a cost given as text is not compared
    // with it.
    StoreCanvasItem* tile = NewTile();
    tile->SetStarIcon(true);
    tile->SetCostString("$20");
    EXPECT_FALSE(Affordable(tile));
    EXPECT_TRUE(Shown(tile->starImg.Get()->gameObject()));
    EXPECT_TRUE(Shown(tile->buyBox.Get()));
}

TEST_F(StoreTileTest, TierMarkersAreRebuiltOnlyWhenTheTierChanges)
{
    StoreCanvasItem* tile = NewTile();
    // A tile without tiers is valid input and ends up with no pips.
    tile->SetTierMarkers(0, 0);
    wrapperEngine->Step();
    EXPECT_EQ(PipCount(tile), 0);

    tile->SetTierMarkers(2, 4);
    wrapperEngine->Step();
    ASSERT_EQ(PipCount(tile), 4);
    // Remembers which object the first pip is. Setting the same tier again must keep that object;
    // a rebuild would give the same count but new pips.
    const engine::GameObject* first = tile->tierContainer.Get()->gameObject()->children()[0].get();
    tile->SetTierMarkers(2, 4);
    wrapperEngine->Step();
    ASSERT_EQ(PipCount(tile), 4);
    EXPECT_EQ(tile->tierContainer.Get()->gameObject()->children()[0].get(), first);
    EXPECT_EQ(tile->curTier, 2);
    EXPECT_EQ(tile->maxTier, 4);
}

TEST_F(StoreTileTest, ATileKeepsItsFirstTapFunctionUnlessOverwritten)
{
    // Without overwrite the second function is ignored, and with it the first is replaced. The two
    // are never chained, so one press records exactly one letter.
    for (bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "keep");
        StoreCanvasItem* tile = NewTile();
        std::vector<char> calls;
        tile->SetButtonFunction([&calls] { calls.push_back('f'); });
        tile->SetButtonFunction([&calls] { calls.push_back('g'); }, overwrite);
        tile->selfButton.Get()->Press();
        EXPECT_EQ(calls, std::vector<char>{overwrite ? 'g' : 'f'});
        EXPECT_TRUE(tile->HasButtonFunction());
    }
}

TEST_F(StoreTileTest, LockingHidesTheTileAndUnlockingShowsOnlyTheTitleBox)
{
    StoreCanvasItem* tile = NewTile();
    // Setting a price shows the buy box, so the lock has something visible to hide.
    tile->SetCostStars(10);
    tile->SetLock(true, true);
    EXPECT_TRUE(Shown(tile->lockVisual.Get()));
    EXPECT_FALSE(Shown(tile->icon.Get()->gameObject()));
    EXPECT_FALSE(Shown(tile->buyBox.Get()));
    EXPECT_FALSE(Shown(tile->titleText.Get()->transform()->parent()->gameObject()));
    // Unlocking is not the reverse of locking: the icon and the buy box stay hidden until other
    // code shows them.
    tile->SetLock(false, true);
    EXPECT_FALSE(Shown(tile->lockVisual.Get()));
    EXPECT_TRUE(Shown(tile->titleText.Get()->transform()->parent()->gameObject()));
    EXPECT_FALSE(Shown(tile->icon.Get()->gameObject()));
    EXPECT_FALSE(Shown(tile->buyBox.Get()));

    // Empty text hides the whole text object, and new text has to show it again.
    tile->SetDescription("");
    EXPECT_FALSE(Shown(tile->descText.Get()->gameObject()));
    tile->SetDescription("Bounce!");
    EXPECT_TRUE(Shown(tile->descText.Get()->gameObject()));
}

TEST_F(StoreTileTest, TheHatShineRestartsUntilStopped)
{
    StoreCanvasItem* tile = NewTile(StoreScreenTemplates::HatItemTemplate);
    auto* shine = tile->gameObject()->GetComponent<StoreCanvasHatShine>();
    wrapperEngine->Step();
    shine->StartAnimation();
    EXPECT_EQ(shine->playCount, 1);
    // 1.8 s lies past the first restart at 1.75 s and well before a second one at 3.5 s, so the
    // count is exactly 2.
    wrapperEngine->RunFor(1.8); // the restart after 1.75 s
    EXPECT_EQ(shine->playCount, 2);
    // Stopping also cancels the waiting restart. The 2 s that follow are longer than the delay, so
    // a restart left behind would show up in the count.
    shine->StopAnimation();
    EXPECT_EQ(shine->playCount, 0);
    EXPECT_FALSE(shine->delayTween.IsActive());
    wrapperEngine->RunFor(2.0);
    EXPECT_EQ(shine->playCount, 0);
    EXPECT_EQ(shine->Sparkle1.Get()->localScale().x, 0.0f);
}

// The store scene with its screen, after its first frames.
class StoreScreenTest : public StoreFixture {
protected:
    // Prices and balance go in before the build, so the first page already shows them. A failed
    // ASSERT leaves just this helper, not the test that called it.
    void Open(int stars)
    {
        SetBalance(stars);
        // The economy's prices of the items these tests buy.
        for (StoreData& record : StoreFunctions::StoreListing["store_powerups"]) {
            // The tier list is indexed by the saved level: 500 for the first purchase, then 1500,
            // 4000 and 8000.
            if (record.Type == "bean") {
                record.CostTier = {500, 1500, 4000, 8000};
            }
        }
        for (StoreData& record : StoreFunctions::StoreListing["store_launchers"]) {
            record.Cost = record.Type == "ramp-8-tvstump" ? 750 : 2000;
        }
        StoreScenes::BuildStoreScene();
        // Past the page's slide in, which holds its taps.
        wrapperEngine->RunFor(0.5);
        screen = StoreCanvasManager::instance.Get();
        ASSERT_NE(screen, nullptr);
    }
    // Searches the current page alone, inactive tiles included. Tests look a tile up again after
    // each tap or page turn instead of keeping the pointer. A missing name fails the test and
    // returns null.
    StoreCanvasItem* Tile(const std::string& name)
    {
        engine::GameObject* page = screen->pager.curPageObj.Get();
        for (StoreCanvasItem* tile : page->GetComponentsInChildren<StoreCanvasItem>(true)) {
            if (tile->gameObject()->name() == name) {
                return tile;
            }
        }
        ADD_FAILURE() << "no tile " << name;
        return nullptr;
    }
    // Presses the tile's real button, then runs one frame so that the effects of the tap are in
    // place before anything is checked.
    void Tap(const std::string& name)
    {
        StoreCanvasItem* tile = Tile(name);
        ASSERT_NE(tile, nullptr);
        tile->selfButton.Get()->Press();
        wrapperEngine->Step();
    }
    std::string PageName() const { return screen->pager.curPageObj.Get()->name(); }
    StoreCanvasManager* screen = nullptr;
};

TEST_F(StoreScreenTest, StarsRiseBehindTheFigureWithoutDrawingFromTheGamesRandomSource)
{
    Open(0);
    engine::GameObject* stars = wrapperEngine->Find("StoreStars");
    ASSERT_NE(stars, nullptr);
    // The stars may vary, but they must not draw from the shared random source: each extra draw
    // would shift what a seeded game gets next.
    const std::uint64_t draws = engine::Random::Source().DrawCount();
    wrapperEngine->RunFor(6.0);
    int shown = 0;
    for (const auto& star : stars->children()) {
        shown += star->activeSelf() ? 1 : 0;
    }
    EXPECT_GE(shown, 3) << "stars keep rising";
    EXPECT_EQ(engine::Random::Source().DrawCount(), draws) << "a seeded run would play differently";
}

TEST_F(StoreScreenTest, TheFirstPageBuysTheBeanTierByTier)
{
    // The purchases run 5000 - 500 = 4500, then 4500 - 1500 = 3000. The third tier costs 4000, so
    // the last tap must change neither the balance nor the level.
    Open(5000);
    EXPECT_EQ(PageName(), "store_powerups");
    EXPECT_TRUE(log.Contains("widescreen panel False"));
    Tap("bean");
    EXPECT_EQ(SaveManager::GetCurrency(), 4500);
    Tap("bean");
    EXPECT_EQ(SaveManager::GetCurrency(), 3000);
    EXPECT_EQ(SaveManager::bean.Value(), 2);
    // The third tier costs more than is left.
    StoreCanvasItem* bean = Tile("bean");
    EXPECT_FALSE(bean->affordable.Get()->enabled());
    Tap("bean");
    EXPECT_EQ(SaveManager::GetCurrency(), 3000);
    EXPECT_EQ(SaveManager::bean.Value(), 2);
}

TEST_F(StoreScreenTest, PagesWrapBothWaysAndUnknownJumpsOnlyClearThePreviews)
{
    Open(0);
    // Going back from page 0 lands on the last index, pages - 1, and going forward from there
    // returns to 0.
    const int pages = static_cast<int>(screen->pager.pageOrder.size());
    screen->GoToPreviousPage();
    EXPECT_EQ(screen->pager.curPage, pages - 1);
    EXPECT_EQ(PageName(), screen->pager.pageOrder.back());
    screen->GoToNextPage();
    EXPECT_EQ(screen->pager.curPage, 0);
    EXPECT_EQ(PageName(), "store_powerups");
    // Lets the page turn finish before the jumps are tried.
    wrapperEngine->RunFor(0.5);

    // The page already open and an id that does not exist behave alike: the page object stays the
    // same and both previews are reset. The hat preview becomes the text "none", which is not the
    // same as holding no value.
    for (const char* id : {"store_powerups", "store_nothing"}) {
        SCOPED_TRACE(id);
        engine::GameObject* before = screen->pager.curPageObj.Get();
        screen->lastHatTapped = "crown";
        screen->lastFartTapped = "fart-goop";
        screen->JumpToCategory(id);
        EXPECT_EQ(screen->pager.curPageObj.Get(), before);
        EXPECT_EQ(screen->lastHatTapped, std::optional<std::string>("none"));
        EXPECT_EQ(screen->lastFartTapped, "none");
    }
    screen->JumpToCategory("store_launchers");
    EXPECT_EQ(screen->pager.curPage, 1);
    EXPECT_EQ(PageName(), "store_launchers");
}

TEST_F(StoreScreenTest, TheEntryPageOpensAtOnceAndTheJumpDoesNotTurnAgain)
{
    // Set before the scene is built, because the screen picks its first page during the build. The
    // value is static, so the store has to clear it once used.
    StoreCanvasCore::SetLoadNavCategory("store_hats");
    Open(0);
    EXPECT_EQ(PageName(), "store_hats");
    EXPECT_EQ(screen->pager.curPage, 8);
    // Kept to show that the delayed jump finds its page already open: half a second later it is
    // still the same object. The missing log line shows that the first page was not built on the
    // way.
    engine::GameObject* entry = screen->pager.curPageObj.Get();
    wrapperEngine->RunFor(0.5);
    EXPECT_TRUE(StoreCanvasCore::initCatJump.empty());
    EXPECT_EQ(screen->pager.curPageObj.Get(), entry);
    EXPECT_FALSE(log.Contains("UpdateStorePage category: store_powerups"));
}

TEST_F(StoreScreenTest, AnUnknownEntryPageOpensTheFirstPage)
{
    StoreCanvasCore::SetLoadNavCategory("store_nowhere");
    Open(0);
    EXPECT_EQ(PageName(), "store_powerups");
    wrapperEngine->RunFor(0.5);
    // The request is cleared even though it matched no page; left in place, it would still be
    // there at the next opening.
    EXPECT_TRUE(StoreCanvasCore::initCatJump.empty());
    EXPECT_EQ(screen->pager.curPage, 0);
}

TEST_F(StoreScreenTest, HatsPreviewThenBuyAtTheirGridPrice)
{
    Open(5000);
    screen->JumpToCategory("store_hats");
    wrapperEngine->RunFor(0.5);
    // A copy, because the grid's own list may change with each purchase while the test goes on in
    // the original order.
    const std::vector<std::string> hats = screen->hatGrid.unownedHats;
    ASSERT_GE(hats.size(), 8u);
    // Only the first unowned hat can be previewed: the second waits for it.
    Tap(hats[1]);
    // The tap on a locked hat leaves no preview behind, not even "none".
    EXPECT_EQ(screen->lastHatTapped, std::nullopt);
    EXPECT_TRUE(Shown(Tile(hats[1])->extraLock.Get()->gameObject()));

    // The balance runs 5000, 4000, 3000, 2000, 750: the fourth hat is the first at the higher
    // price.
    const int prices[] = {1000, 1000, 1000, 1250};
    int balance = 5000;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        if (balance < prices[i]) {
            break;
        }
        // Buying takes two taps: the first previews the hat and shows its buy box, the second pays
        // and puts it on.
        Tap(hats[static_cast<std::size_t>(i)]);
        EXPECT_EQ(screen->lastHatTapped, hats[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(Shown(Tile(hats[static_cast<std::size_t>(i)])->buyBox.Get()));
        Tap(hats[static_cast<std::size_t>(i)]);
        balance -= prices[i];
        EXPECT_EQ(SaveManager::GetCurrency(), balance);
        EXPECT_EQ(SaveManager::hat.Value(), hats[static_cast<std::size_t>(i)]);
    }
    // Short of stars: nothing bought, the saved hat back on.
    SetBalance(10);
    // Read from the live list, since the hats bought above are no longer in it. With 10 stars the
    // second tap is refused and the preview is dropped.
    const std::string next = screen->hatGrid.unownedHats.front();
    Tap(next);
    Tap(next);
    EXPECT_FALSE(StoreFunctions::GetHatPurchased(next));
    EXPECT_EQ(screen->lastHatTapped, std::nullopt);
    // Tapping the worn hat takes it off.
    Tap(hats[3]);
    // The fourth hat was the last one bought, so it is the one being worn. The refused purchase
    // did not change that.
    EXPECT_EQ(SaveManager::hat.Value(), "none");
    Tap(hats[3]);
    EXPECT_EQ(SaveManager::hat.Value(), hats[3]);
}

TEST_F(StoreScreenTest, HatPricesRiseEveryThreeHats)
{
    Open(0);
    // A bare item is enough, because itemIndex is the one field set here. The price goes up by 250
    // after every third index: 0 to 2 cost 1000, 3 to 5 cost 1250, and 6 costs 1500.
    StoreCanvasItem item;
    const int expected[] = {1000, 1000, 1000, 1250, 1250, 1250, 1500};
    for (int i = 0; i < 7; ++i) {
        item.itemIndex = i;
        EXPECT_EQ(StoreCanvasCore::HatPrice(item), expected[i]) << i;
    }
    // With an increment of 0 the price stays at its base, so index 6 costs 1000 instead of 1500.
    EconomyLoader::specificHatIncrement = 0;
    item.itemIndex = 6;
    EXPECT_EQ(StoreCanvasCore::HatPrice(item), 1000);
}

TEST_F(StoreScreenTest, LaunchersBuyAndEquipAndShortStarsBuyNothing)
{
    Open(1000);
    screen->NextPageButton();
    wrapperEngine->RunFor(0.5);
    EXPECT_EQ(PageName(), "store_launchers");
    Tap("ramp-8-tvstump");
    // 1000 - 750 = 250. The purchase also equips the launcher, without a second tap.
    EXPECT_EQ(SaveManager::GetCurrency(), 250);
    EXPECT_TRUE(SaveManager::ramp8purchased.Value());
    EXPECT_EQ(SaveManager::ramp.Value(), 8);
    EXPECT_TRUE(Shown(Tile("ramp-8-tvstump")->equipCheck.Get()->gameObject()));
    // This one costs 2000 against the 250 left, so the tap must leave the balance alone.
    Tap("ramp-1-trash");
    EXPECT_EQ(SaveManager::GetCurrency(), 250);
}

// The screen's builder gives each fixed button its action: back and play each save to the cloud and
// fade the screen out, and no fixed button is dead. Any other toolkit item routed here does neither.
TEST_F(StoreScreenTest, TheFixedButtonsLeaveBehindTheFadeAndNoneIsDead)
{
    // Loaded as the game loads it: the screen wires its buttons once the scene's build is done.
    StoreScenes::Register(engine::Engine::Current());
    engine::Engine::Current().LoadScene("Store");
    wrapperEngine->RunFor(0.5);
    screen = StoreCanvasManager::instance.Get();
    ASSERT_NE(screen, nullptr);
    engine::CanvasGroup* group = screen->selfGroup.Get();
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(screen->tkButtons.size(), 2u);
    // Each handle must still point to a live button before its name is read. Actions are looked up
    // by that name, so renaming a button object without its action would fail here.
    for (const engine::Handle<engine::TappableItem>& button : screen->tkButtons) {
        ASSERT_TRUE(button);
        EXPECT_TRUE(screen->HasButtonAction(button->gameObject()->name())) << button->gameObject()->name();
    }

    // An item whose name has no action, passed straight to the click handler: no save is asked for
    // and the screen stays fully visible.
    auto* stray = engine::Engine::Current().CreateObject("Stray")->AddComponent<engine::TappableItem>();
    int saves = cloud->saveCalls;
    screen->CoreHandleClick(*stray);
    wrapperEngine->RunFor(0.5);
    EXPECT_EQ(cloud->saveCalls, saves);
    EXPECT_EQ(group->alpha(), 1.0f);

    for (const char* name : {"BackButton", "PlayButton"}) {
        SCOPED_TRACE(name);
        engine::TappableItem* button = wrapperEngine->Find(name)->GetComponent<engine::TappableItem>();
        ASSERT_NE(button, nullptr);
        // The fade of the button before leaves alpha at 0, so it is put back to 1; otherwise the
        // second button would pass without fading anything.
        group->SetAlpha(1.0f);
        saves = cloud->saveCalls;
        // Raises the button's own event instead of calling the handler, so the wiring between the
        // two is tested as well.
        button->clicked.Raise(*button);
        wrapperEngine->RunFor(0.5);
        EXPECT_EQ(cloud->saveCalls, saves + 1);
        EXPECT_EQ(group->alpha(), 0.0f);
    }
}

} // namespace
} // namespace tz
