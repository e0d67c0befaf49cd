/*
 * Builds store pages from templates and brings their tiles into line with the saved state.
 * SetUpStore picks the entry page, SetUpStorePage creates a page and its tiles, and
 * UpdateStorePage then decides the look of each one. The page object's name carries the category
 * from building to refreshing, and a tile's object name carries its item type. A refresh can be
 * repeated at any time, because it works from current state and reuses the tiles. FitContent comes
 * last in a refresh, once the tiles have been shown or hidden.
 */
#include "store/StoreCanvasManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/EconomyLoader.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "store/ScrollItem.h"
#include "store/StoreCanvasItem.h"
#include "store/StoreCanvasItemShirt.h"
#include "store/StoreFunctions.h"

// Building and refreshing the store's pages.

namespace {

// The pages whose tiles follow the upgrade rules.
constexpr std::array<std::string_view, 9> UpgradePages = {
    "store_powerups", "store_launchers", "store_explosives", "store_boosters", "store_wheels",
    "store_rescue",   "store_vehicles",  "store_farts",      "store_specials"};

std::string Localized(const std::string& key)
{
    return Localizer::GetLocalizedString(key, -1);
}

engine::GameObject* ContentOf(engine::GameObject* page, engine::ScrollRect* scroll)
{
    // Without scroll content the tiles are parented to the page itself.
    if (scroll && scroll->content.Get()) {
        return scroll->content.Get()->gameObject();
    }
    return page;
}

} // namespace

void StoreCanvasManager::SetUpStore()
{
    hatGrid.ReadHatLists(storeFunctions.Get());
    pager.pageOrder = storePageOrder;
    if (isWidescreen && featured.mainContainerOffset) {
        SetUpFeaturedPanel();
    }
    if (pager.pageOrder.empty()) {
        engine::Log::Error("the store has no pages");
        return;
    }
    // The entry page's index becomes the current one, so the refreshes and the entry jump agree with it.
    if (const std::optional<int> entry = pager.PageIndex(initCatJump)) {
        // Set before the flip, which takes only the id and does not update the index here.
        pager.curPage = *entry;
        FlipToPage(initCatJump, false);
    } else {
        // An entry category missing from the page order leaves curPage alone and shows the page it
        // already points to.
        FlipToPage(pager.CurrentPageId(), false);
    }
}

engine::GameObject* StoreCanvasManager::SetUpStorePage(const std::string& category)
{
    engine::Engine& eng = engine::Engine::Current();
    engine::RectTransform* container = scrollContainer.Get();
    engine::InstantiateOptions options;
    options.parent = container ? container->gameObject() : gameObject();
    options.position = engine::Vec3{};
    options.rotation = engine::Quat{};
    engine::GameObject* page = eng.Instantiate(scrollTemplate, options);
    if (!page) {
        // The null page travels on through FlipToPage to the pager.
        return nullptr;
    }
    // Each page keeps its own id: its refreshes follow its own page's rules.
    page->SetName(category);
    engine::ScrollRect* scroll = StorePager::PageScroll(page);
    engine::GameObject* content = ContentOf(page, scroll);

    if (CatIsHat(category)) {
        SetUpHatGrid(content, hatGrid.GridOrder(), gridAllHatName);
    } else if (CatIsMerch(category)) {
        engine::GameObject* tileObject = eng.Instantiate(merchItemTemplate, content);
        if (auto* shirt = tileObject ? tileObject->GetComponent<StoreCanvasItemShirt>() : nullptr) {
            shirt->SetButtonFunction([this] { ShirtButtonPress(); });
            shirt->SetBoxDisplay();
            // Both calls pass false, so the buy label and the price stand side by side; true in
            // either would empty the other's text.
            shirt->SetEquipText(Localized("button_buy"), false);
            shirt->SetCostString(EconomyLoader::muscleShirtPrice, false);
            shirt->SetLocalized();
        }
        // The page holds a single tile, so vertical scrolling is switched off.
        if (scroll) {
            scroll->vertical = false;
        }
    } else if (StoreFunctions::StoreListing.find(category) != StoreFunctions::StoreListing.end()) {
        const bool upgrades =
            std::find(UpgradePages.begin(), UpgradePages.end(), category) != UpgradePages.end();
        // The find above has confirmed the key, so this lookup does not add an empty entry. The
        // records are copied, and the loop runs over the copy.
        const std::vector<StoreData> records = StoreFunctions::StoreListing[category];
        for (const StoreData& record : records) {
            engine::GameObject* tileObject = eng.Instantiate(itemTemplate, content);
            auto* tile = tileObject ? tileObject->GetComponent<StoreCanvasItem>() : nullptr;
            if (!tile) {
                continue;
            }
            tile->SetData(record);
            // The kind decides where ItemButtonPress sends a tap: upgrade pages reach
            // UpgradeButtonPress, while other listed pages only log it and clear the previews.
            tile->itemType = upgrades ? ItemType::ITEM_UPGRADE : ItemType::ITEM_OTHER;
            // UpdateStorePage compares this name with lastFartTapped, so it has to remain the item
            // type.
            tileObject->SetName(record.Type);
            tile->SetBuyText(Localized("button_buy"));
            // The function keeps a plain pointer to the tile and is handed to that same tile.
            tile->SetButtonFunction([this, tile] { ItemButtonPress(*tile); });
            // With no border sprites listed, the tile keeps the one from its template.
            if (engine::Image* border = tile->border.Get(); border && !itemBorders.empty()) {
                border->SetSprite(itemBorders[static_cast<std::size_t>(
                    engine::Random::RangeInt(0, static_cast<int>(itemBorders.size())))]);
            }
        }
    } else {
        // The page is still returned, without tiles, so the turn goes ahead.
        engine::Log::Error("no category definition for " + category);
    }

    if (auto* drags = page->GetComponent<ScrollItem>()) {
        drags->OnDragged.Add([this](engine::ScrollRect* dragged) { HandleScrollDrag(dragged); });
    }
    // The page is passed explicitly because the pager does not yet hold it as current; without the
    // argument the old page would be refreshed instead.
    UpdateStorePage(page);
    return page;
}

void StoreCanvasManager::UpdateStorePage(engine::GameObject* page)
{
    if (!page) {
        page = pager.curPageObj.Get();
    }
    if (!page) {
        engine::Log::Error("UpdateStorePage called without available page");
        return;
    }
    const std::string category = page->name();
    engine::Log::Info("UpdateStorePage category: " + category);
    const std::vector<StoreCanvasItem*> tiles = page->GetComponentsInChildren<StoreCanvasItem>(true);
    if (CatIsHat(category)) {
        // The lists are read again before the tiles are updated, so that a hat gained since the
        // last refresh can count.
        hatGrid.ReadHatLists(storeFunctions.Get());
        for (StoreCanvasItem* tile : tiles) {
            UpdateItemHat(*tile);
        }
        FitContent(page);
        return;
    }
    // The shirt tile got its texts and price when it was built, so only the content size is
    // refreshed.
    if (CatIsMerch(category)) {
        FitContent(page);
        return;
    }
    for (StoreCanvasItem* tile : tiles) {
        const StoreData data = tile->GetData();
        const std::string& type = data.Type;
        if (StoreFunctions::StoreItemShouldHide(type)) {
            // The tile is switched off but kept, and a later refresh can show it again.
            tile->gameObject()->SetActive(false);
            continue;
        }
        tile->gameObject()->SetActive(true);
        const bool locked = StoreFunctions::GetLocked(type);
        // Unlocking brings back only the title box. The icon, buy and equip parts hidden by an
        // earlier lock have to be restored by the branches below, so each path that stays unlocked
        // ends up calling SetIcon and setting either a price or an equip state.
        tile->SetLock(locked, true);
        if (locked) {
            tile->SetMainColor(StoreFunctions::COLOR_DARKGRAY);
            tile->SetRightBoxColor(StoreFunctions::COLOR_GRAY);
            continue;
        }
        tile->SetMainColor(StoreFunctions::COLOR_WHITE);
        tile->SetRightBoxColor(StoreFunctions::COLOR_YELLOW);
        const std::string& name = tile->gameObject()->name();
        const bool fart = StoreFunctions::ItemIsFart(name);
        const bool owned = StoreFunctions::GetPurchased(type);
        if (StoreFunctions::StoreItemIsTiered(type)) {
            const int tier = StoreFunctions::GetCurrentTier(type);
            tile->SetTierMarkers(tier, StoreFunctions::GetMaxTier(type));
            // A negative tier uses the first text. With two titles, tier 1 takes the second, while
            // tier 2 is out of range and leaves the title as it was.
            const auto at = static_cast<std::size_t>(std::max(tier, 0));
            if (at < data.TitleTier.size()) {
                tile->SetTitle(data.TitleTier[at]);
            }
            if (at < data.BodyTier.size()) {
                tile->SetDescription(data.BodyTier[at]);
            }
            if (!owned) {
                tile->HideEquip();
                // SetCostStars also shows the buy parts, so no separate ShowBuy is needed.
                tile->SetCostStars(StoreFunctions::GetStoreDataCost(data));
                tile->SetIcon(GetItemIcon(data.Icon));
                continue;
            }
        } else {
            tile->SetTitle(data.Title);
            tile->SetDescription(data.Body);
            if (type == "asteroidcream") {
                // The -1 asks for the full number of pips with a filled count of 0.
                tile->SetTierMarkers(-1, StoreFunctions::GetMaxTier(type));
            }
            if (!owned) {
                // An unowned fart first offers "try" with no price. Once it is the last one
                // tapped, the next refresh shows its price instead; tapping another or clearing
                // the preview brings "try" back.
                if (fart && lastFartTapped != name) {
                    tile->HideBuy();
                    tile->SetEquip(false);
                    tile->SetEquipText(QuarvelLocalization::GetLocalizedString("try"));
                } else {
                    tile->HideEquip();
                    tile->SetCostStars(StoreFunctions::GetStoreDataCost(data));
                }
                tile->SetIcon(GetItemIcon(data.Icon));
                continue;
            }
        }
        tile->SetIcon(GetItemIcon(data.Icon));
        tile->HideBuy();
        // This has to come before SetEquip. Setting a text that is not empty shows the label, and
        // SetEquip(true) then hides it in favour of the tick; in the reverse order an equipped
        // item would show both.
        tile->SetEquipText(Localized("button_equip"));
        tile->SetEquip(StoreFunctions::GetIsEquipped(type));
    }
    FitContent(page);
}

void StoreCanvasManager::FitContent(engine::GameObject* page)
{
    engine::ScrollRect* scroll = StorePager::PageScroll(page);
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) {
        return;
    }
    auto* grid = content->gameObject()->GetComponent<engine::GridLayoutGroup>();
    if (!grid) {
        return;
    }
    // A grid holder (the hats) fills one cell of the page's own column.
    for (const auto& child : content->gameObject()->children()) {
        auto* inner = child->GetComponent<engine::GridLayoutGroup>();
        auto* innerRect = child->GetComponent<engine::RectTransform>();
        if (inner && innerRect) {
            const engine::Vec2 size{inner->preferredWidth(), inner->preferredHeight()};
            innerRect->SetSizeDelta(size);
            // The outer cell takes the inner grid's size, so a hat grid of 600 by 2400 makes a
            // cell of 600 by 2400. Should several children be grids, the last one sets the size
            // for all.
            grid->cellSize = size;
        }
    }
    // Measured after the loop, because the preferred height depends on the cell size set there;
    // measured earlier, the page would be sized for the old cell and might not scroll to the last
    // hats.
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, grid->preferredHeight());
}
