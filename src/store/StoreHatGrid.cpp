/*
 * Builds the hat page as one tile per hat and refreshes each tile from the saved state.
 * ReadHatLists has to run before GridOrder, which joins the lists it stored. Those lists are
 * snapshots while UpdateItemHat asks for ownership anew, so a hat bought later changes its look
 * but keeps its place until the grid is rebuilt.
 */
#include "store/StoreHatGrid.h"

#include "core/SaveManager.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "presentation/Localizer.h"
#include "store/StoreCanvasHatShine.h"
#include "store/StoreCanvasItem.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreFunctions.h"

void StoreHatGrid::ReadHatLists(StoreFunctions* rules)
{
    if (!rules) {
        return;
    }
    hats = rules->GetHats();
    ownedHats = rules->GetOwnedHats(true);
    unownedHats = rules->GetOwnedHats(false);
}

std::vector<std::string> StoreHatGrid::GridOrder() const
{
    std::vector<std::string> order = ownedHats;
    order.insert(order.end(), unownedHats.begin(), unownedHats.end());
    return order;
}

void StoreHatGrid::SetUpHatGrid(StoreCanvasManager& screen, engine::GameObject* parent,
                                const std::vector<std::string>& hatNames, const std::string& gridName)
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
            // Each tile remembers its left neighbour by name; the first has none and so waits for
            // no other hat.
            previous = hatNames[i - 1];
        }
        SetUpHatItem(screen, static_cast<int>(i), previous, hatNames[i], holder);
    }
}

void StoreHatGrid::SetUpHatItem(StoreCanvasManager& screen, int index,
                                const std::optional<std::string>& previousHat, const std::string& hatName,
                                engine::GameObject* parent)
{
    engine::GameObject* tileObject = engine::Engine::Current().Instantiate(hatItemTemplate, parent);
    auto* tile = tileObject ? tileObject->GetComponent<StoreCanvasItem>() : nullptr;
    if (!tile) {
        return;
    }
    tile->itemType = StoreCanvasCore::ItemType::ITEM_HAT;
    // The object name doubles as the hat id: UpdateItemHat reads it back, so it must not be
    // changed or decorated.
    tileObject->SetName(hatName);
    tile->previousItem = previousHat;
    tile->itemIndex = index;
    tile->SetLock(false, true);
    tile->SetBuyText(Localizer::GetLocalizedString("button_buy", -1));
    // The callback keeps a reference to the screen and a raw tile pointer, so both must still
    // exist when the tile is tapped.
    tile->SetButtonFunction([&screen, tile] { screen.ItemButtonPress(*tile); });
}

void StoreHatGrid::UpdateItemHat(const StoreCanvasCore& screen, StoreCanvasItem& item)
{
    const std::string& name = item.gameObject()->name();
    auto* shine = item.gameObject()->GetComponentInChildren<StoreCanvasHatShine>(true);
    item.SetIcon(screen.GetHatIcon(name));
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
    // With A and B owned and C and D not, C follows an owned hat and is open, while D waits for C.
    item.SetExtraLock(item.previousItem && !StoreFunctions::GetHatPurchased(*item.previousItem));
    item.HideEquip();
    // Just the hat tapped last is previewed with its price; other unowned hats show their icon and
    // a lock.
    if (screen.lastHatTapped != name) {
        if (shine) {
            shine->StopAnimation();
        }
        item.HideBuy();
        item.SetLock(true, false);
        item.ShowIcon(true);
        return;
    }
    // Refreshes can come repeatedly, so a shine whose delay is still running is not started again.
    if (shine && !shine->delayTween.IsActive()) {
        shine->StartAnimation();
    }
    item.ShowBuy();
    item.SetLock(false, true);
    item.ShowIcon(false);
    item.SetCostStars(StoreCanvasCore::HatPrice(item));
}
