#include "store/StoreCanvasManager.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "store/ScrollItem.h"
#include "store/StoreCanvasHatShine.h"
#include "store/StoreCanvasItem.h"
#include "store/StoreCanvasItemShirt.h"
#include "store/StoreFunctions.h"

// Building, refreshing and turning the store's pages.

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
    if (scroll && scroll->content.Get()) {
        return scroll->content.Get()->gameObject();
    }
    return page;
}

engine::RectTransform* RectOf(engine::GameObject* object)
{
    return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Slides a page's anchored x to `x` over the page turn.
engine::Tween SlideX(engine::RectTransform* rect, float x)
{
    return engine::Tweens::To<engine::RectTransform, float>(
               rect, [rect] { return rect->anchoredPosition().x; },
               [rect](const float& value) { rect->SetAnchoredPositionX(value); }, x,
               StoreCanvasManager::pageTurnSeconds)
        .SetEase(engine::Ease::OutCubic);
}

} // namespace

engine::ScrollRect* StoreCanvasManager::PageScroll(engine::GameObject* page)
{
    return page ? page->GetComponent<engine::ScrollRect>() : nullptr;
}

void StoreCanvasManager::ReadHatLists()
{
    StoreFunctions* rules = storeFunctions.Get();
    if (!rules) {
        return;
    }
    hats = rules->GetHats();
    ownedHats = rules->GetOwnedHats(true);
    unownedHats = rules->GetOwnedHats(false);
}

std::optional<int> StoreCanvasManager::PageIndex(const std::string& category) const
{
    auto found = std::find(pageOrder.begin(), pageOrder.end(), category);
    if (category.empty() || found == pageOrder.end()) {
        return std::nullopt;
    }
    return static_cast<int>(found - pageOrder.begin());
}

void StoreCanvasManager::SetUpStore()
{
    ReadHatLists();
    pageOrder = storePageOrder;
    if (isWidescreen && featured.mainContainerOffset) {
        SetUpFeaturedPanel();
    }
    if (pageOrder.empty()) {
        engine::Log::Error("the store has no pages");
        return;
    }
    // The entry page's index becomes the current one, so the refreshes and the entry jump agree with it.
    if (const std::optional<int> entry = PageIndex(initCatJump)) {
        curPage = *entry;
        FlipToPage(initCatJump, false);
    } else {
        FlipToPage(pageOrder[static_cast<std::size_t>(
                       std::clamp(curPage, 0, static_cast<int>(pageOrder.size()) - 1))],
                   false);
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
        return nullptr;
    }
    // Each page keeps its own id: its refreshes follow its own page's rules.
    page->SetName(category);
    engine::ScrollRect* scroll = PageScroll(page);
    engine::GameObject* content = ContentOf(page, scroll);

    if (CatIsHat(category)) {
        std::vector<std::string> gridHats = ownedHats;
        gridHats.insert(gridHats.end(), unownedHats.begin(), unownedHats.end());
        SetUpHatGrid(content, gridHats, gridAllHatName);
    } else if (CatIsMerch(category)) {
        engine::GameObject* tileObject = eng.Instantiate(merchItemTemplate, content);
        if (auto* shirt = tileObject ? tileObject->GetComponent<StoreCanvasItemShirt>() : nullptr) {
            shirt->SetButtonFunction([this] { ShirtButtonPress(); });
            shirt->SetBoxDisplay();
            shirt->SetEquipText(Localized("button_buy"), false);
            shirt->SetCostString(EconomyLoader::muscleShirtPrice, false);
            shirt->SetLocalized();
        }
        if (scroll) {
            scroll->vertical = false;
        }
    } else if (StoreFunctions::StoreListing.find(category) != StoreFunctions::StoreListing.end()) {
        const bool upgrades =
            std::find(UpgradePages.begin(), UpgradePages.end(), category) != UpgradePages.end();
        const std::vector<StoreData> records = StoreFunctions::StoreListing[category];
        for (const StoreData& record : records) {
            engine::GameObject* tileObject = eng.Instantiate(itemTemplate, content);
            auto* tile = tileObject ? tileObject->GetComponent<StoreCanvasItem>() : nullptr;
            if (!tile) {
                continue;
            }
            tile->SetData(record);
            tile->itemType = upgrades ? ItemType::ITEM_UPGRADE : ItemType::ITEM_OTHER;
            tileObject->SetName(record.Type);
            tile->SetBuyText(Localized("button_buy"));
            tile->SetButtonFunction([this, tile] { ItemButtonPress(*tile); });
            if (engine::Image* border = tile->border.Get(); border && !itemBorders.empty()) {
                border->SetSprite(itemBorders[static_cast<std::size_t>(
                    engine::Random::RangeInt(0, static_cast<int>(itemBorders.size())))]);
            }
        }
    } else {
        engine::Log::Error("no category definition for " + category);
    }

    if (auto* drags = page->GetComponent<ScrollItem>()) {
        drags->OnDragged.Add([this](engine::ScrollRect* dragged) { HandleScrollDrag(dragged); });
    }
    UpdateStorePage(page);
    return page;
}

void StoreCanvasManager::SetUpHatGrid(engine::GameObject* parent, const std::vector<std::string>& hatNames,
                                      const std::string& gridName)
{
    engine::GameObject* holder = engine::Engine::Current().Instantiate(scrollHatHolderTemplate, parent);
    if (!holder) {
        return;
    }
    if (!gridName.empty()) {
        holder->SetName(gridName);
    }
    for (std::size_t i = 0; i < hatNames.size(); ++i) {
        std::optional<std::string> previous;
        if (i > 0) {
            previous = hatNames[i - 1];
        }
        SetUpHatItem(static_cast<int>(i), previous, hatNames[i], holder);
    }
}

void StoreCanvasManager::SetUpHatItem(int index, const std::optional<std::string>& previousHat,
                                      const std::string& hatName, engine::GameObject* parent)
{
    engine::GameObject* tileObject = engine::Engine::Current().Instantiate(hatItemTemplate, parent);
    auto* tile = tileObject ? tileObject->GetComponent<StoreCanvasItem>() : nullptr;
    if (!tile) {
        return;
    }
    tile->itemType = ItemType::ITEM_HAT;
    tileObject->SetName(hatName);
    tile->previousItem = previousHat;
    tile->itemIndex = index;
    tile->SetLock(false, true);
    tile->SetBuyText(Localized("button_buy"));
    tile->SetButtonFunction([this, tile] { ItemButtonPress(*tile); });
}

void StoreCanvasManager::UpdateStorePage(engine::GameObject* page)
{
    if (!page) {
        page = curPageObj.Get();
    }
    if (!page) {
        engine::Log::Error("UpdateStorePage called without available page");
        return;
    }
    const std::string category = page->name();
    engine::Log::Info("UpdateStorePage category: " + category);
    const std::vector<StoreCanvasItem*> tiles = page->GetComponentsInChildren<StoreCanvasItem>(true);
    if (CatIsHat(category)) {
        ReadHatLists();
        for (StoreCanvasItem* tile : tiles) {
            UpdateItemHat(*tile);
        }
        FitContent(page);
        return;
    }
    if (CatIsMerch(category)) {
        FitContent(page);
        return;
    }
    for (StoreCanvasItem* tile : tiles) {
        const StoreData data = tile->GetData();
        const std::string& type = data.Type;
        if (StoreFunctions::StoreItemShouldHide(type)) {
            tile->gameObject()->SetActive(false);
            continue;
        }
        tile->gameObject()->SetActive(true);
        const bool locked = StoreFunctions::GetLocked(type);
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
            const auto at = static_cast<std::size_t>(std::max(tier, 0));
            if (at < data.TitleTier.size()) {
                tile->SetTitle(data.TitleTier[at]);
            }
            if (at < data.BodyTier.size()) {
                tile->SetDescription(data.BodyTier[at]);
            }
            if (!owned) {
                tile->HideEquip();
                tile->SetCostStars(StoreFunctions::GetStoreDataCost(data));
                tile->SetIcon(GetItemIcon(data.Icon));
                continue;
            }
        } else {
            tile->SetTitle(data.Title);
            tile->SetDescription(data.Body);
            if (type == "asteroidcream") {
                tile->SetTierMarkers(-1, StoreFunctions::GetMaxTier(type));
            }
            if (!owned) {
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
        tile->SetEquipText(Localized("button_equip"));
        tile->SetEquip(StoreFunctions::GetIsEquipped(type));
    }
    FitContent(page);
}

void StoreCanvasManager::UpdateItemHat(StoreCanvasItem& item)
{
    const std::string& name = item.gameObject()->name();
    auto* shine = item.gameObject()->GetComponentInChildren<StoreCanvasHatShine>(true);
    item.SetIcon(GetHatIcon(name));
    if (StoreFunctions::GetHatPurchased(name)) {
        if (shine) {
            shine->StopAnimation();
        }
        item.HideBuy();
        item.SetEquip(SaveManager::hat.Value() == name);
        item.ShowIcon(true);
        item.SetExtraLock(false);
        return;
    }
    item.SetExtraLock(item.previousItem && !StoreFunctions::GetHatPurchased(*item.previousItem));
    item.HideEquip();
    if (lastHatTapped != name) {
        if (shine) {
            shine->StopAnimation();
        }
        item.HideBuy();
        item.SetLock(true, false);
        item.ShowIcon(true);
        return;
    }
    if (shine && !shine->delayTween.IsActive()) {
        shine->StartAnimation();
    }
    item.ShowBuy();
    item.SetLock(false, true);
    item.ShowIcon(false);
    item.SetCostStars(HatPrice(item));
}

void StoreCanvasManager::FlipToPage(const std::string& category, bool slideRight)
{
    const float x = slideRight ? 1.0f : -1.0f;
    lastPageObj = curPageObj.Get();
    curPageObj = SetUpStorePage(category);
    engine::RectTransform* target = scrollPosTarget.Get();
    const engine::Vec2 rest = target ? target->anchoredPosition() : engine::Vec2{};

    if (engine::GameObject* leaving = lastPageObj.Get()) {
        // A page still coming in from a turn before goes out again from where it is.
        engine::Tweens::Kill(leaving);
        engine::Handle<engine::GameObject> doomed = leaving;
        if (auto* group = leaving->GetComponent<engine::CanvasGroup>()) {
            group->interactable = false;
            engine::Tweens::Fade(group, 0.0f, pageTurnSeconds);
        }
        if (engine::RectTransform* rect = RectOf(leaving)) {
            SlideX(rect, rest.x + pageSlide * x).OnComplete([doomed] {
                if (engine::GameObject* page = doomed.Get()) {
                    engine::Engine::Current().Destroy(page);
                }
            });
        }
        engine::Tweens::Scale(leaving->transform(), 0.5f, pageTurnSeconds).SetEase(engine::Ease::OutCubic);
    }

    engine::GameObject* entering = curPageObj.Get();
    if (!entering) {
        engine::Log::Error("attempted to flip to non-existing page \"" + category + "\"");
    } else {
        auto* group = entering->GetComponent<engine::CanvasGroup>();
        if (engine::RectTransform* rect = RectOf(entering)) {
            rect->SetAnchoredPosition({rest.x - pageSlide * x, rest.y});
            SlideX(rect, rest.x).OnComplete([group] {
                if (group) {
                    group->interactable = true;
                }
            });
        }
        entering->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        engine::Tweens::Scale(entering->transform(), 1.0f, pageTurnSeconds).SetEase(engine::Ease::OutCubic);
        if (group) {
            group->SetAlpha(0.0f);
            group->interactable = false;
            engine::Tweens::Fade(group, 1.0f, pageTurnSeconds);
        }
    }

    if (engine::Text* header = headerText.Get()) {
        header->SetText(Localized(category));
    }
    UpdateDots(category);
}

void StoreCanvasManager::UpdateDots(const std::string& category)
{
    engine::Image* dot = dotTemplate.Get();
    engine::RectTransform* holder = headerDots.Get();
    if (headerDotObj.empty() && dot && holder) {
        for (const std::string& id : pageOrder) {
            engine::GameObject* copy =
                engine::Engine::Current().Instantiate(*dot->gameObject(), holder->gameObject());
            if (!copy) {
                continue;
            }
            copy->SetName(id);
            copy->SetActive(true);
            headerDotObj.emplace_back(copy->GetComponent<engine::Image>());
        }
    }
    for (const engine::Handle<engine::Image>& handle : headerDotObj) {
        engine::Image* image = handle.Get();
        if (!image || dotsOnOff.size() < 2) {
            continue;
        }
        image->SetSprite(image->gameObject()->name() == category ? dotsOnOff[0] : dotsOnOff[1]);
    }
}

void StoreCanvasManager::FitContent(engine::GameObject* page)
{
    engine::ScrollRect* scroll = PageScroll(page);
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
            grid->cellSize = size;
        }
    }
    content->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, grid->preferredHeight());
}
