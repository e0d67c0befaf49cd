/*
 * Decides what a tap on a hat or upgrade tile does from the saved purchases, the balance and the
 * preview left by the tap before. lastHatTapped and lastFartTapped carry that preview: a first tap
 * on an unowned hat or fart effect stores its name, and a second tap on the same name tries to buy
 * it. The balance is compared with the price here, before StoreFunctions is told to buy. A tile's
 * object name serves as the item's id.
 */
#include "store/StoreCanvasCore.h"

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "platform/cloud_save/CloudSave.h"
#include "store/StoreCanvasCoreItem.h"
#include "store/StoreFunctions.h"

// The tap flows of the store screen: preview, buy, equip and take off hats and upgrades.

int StoreCanvasCore::HatPrice(const StoreCanvasCoreItem& item)
{
    // With a cost of 100, an increment of 50 and a step of 3, indexes 0 to 2 cost 100, index 3
    // costs 150 and index 7 costs 200. A step of 0 means no raises and avoids a division by zero.
    const int step = EconomyLoader::specificHatIncrement;
    const int raises = step == 0 ? 0 : item.itemIndex / step;
    return EconomyLoader::specificHatCost + raises * EconomyLoader::specificHatCostIncrement;
}

void StoreCanvasCore::HatButtonPress(StoreCanvasCoreItem& item)
{
    const std::string name = item.gameObject()->name();
    const bool waitsForPrevious = item.previousItem && !StoreFunctions::GetHatPurchased(*item.previousItem);
    if (StoreFunctions::GetHatPurchased(name)) {
        EquipOwnedHat(name);
    } else if (waitsForPrevious) {
        lastHatTapped.reset();
    } else {
        std::optional<std::string> preview = name;
        if (lastHatTapped == name) {
            const int price = HatPrice(item);
            engine::Log::Info("star cost of " + name + " is " + std::to_string(price));
            if (SaveManager::GetCurrency() < price) {
                // Puts the saved hat back on the figures. Emptying the preview as well makes the
                // next tap on this hat count as a first tap again.
                ResetHatTapped();
                ResetFartTapped();
                preview.reset();
            } else {
                BuyHatStars(item);
            }
        }
        // The name is kept after a purchase too, so the last call below dresses both figures in
        // the new hat.
        lastHatTapped = preview;
    }
    lastFartTapped = "none";
    UpdateStore();
    SetAllWornHats(lastHatTapped);
}

void StoreCanvasCore::EquipOwnedHat(const std::string& hatName)
{
    StoreFunctions::PlaySFXEquip();
    if (StoreFunctions* rules = storeFunctions.Get()) {
        rules->EquipHat(hatName);
    }
    // Reads the saved value back instead of using hatName, because equipping may also have taken
    // the hat off.
    lastHatTapped = SaveManager::hat.Value();
    platform::CloudSave::Get().Save();
}

void StoreCanvasCore::BuyHatStars(StoreCanvasCoreItem& item)
{
    if (StoreFunctions* rules = storeFunctions.Get()) {
        rules->PurchaseSpecificHat(item.gameObject()->name(), HatPrice(item), false, false);
    }
    UpdateStarCounter();
}

void StoreCanvasCore::UpgradeButtonPress(StoreCanvasCoreItem& item)
{
    const std::string name = item.gameObject()->name();
    const bool fart = StoreFunctions::ItemIsFart(name);
    const bool locked = StoreFunctions::GetLocked(item.GetData().Type);
    if (StoreFunctions::GetPurchased(name)) {
        EquipOwnedUpgrade(name);
    } else if (fart) {
        if (locked) {
            ResetHatTapped();
            return;
        }
        // The first tap, or a tap after another effect was previewed, only plays the demo and
        // leaves before any purchase.
        if (lastFartTapped != name) {
            RunDemo(name);
            lastFartTapped = name;
            UpdateStore();
            ResetHatTapped();
            return;
        }
        BuyUpgradeAttempt(item);
    } else {
        if (locked) {
            lastFartTapped = "none";
            ResetHatTapped();
            return;
        }
        BuyUpgradeAttempt(item);
    }
    // A fart effect's preview is left as the purchase attempt set it; a tap on any other upgrade
    // ends it.
    if (!fart) {
        lastFartTapped = "none";
    }
    ResetHatTapped();
}

void StoreCanvasCore::EquipOwnedUpgrade(const std::string& itemId)
{
    if (!StoreFunctions::ItemDoesEquip(itemId)) {
        return;
    }
    StoreFunctions::PlaySFXEquip();
    StoreFunctions::EquipOwnedItem(itemId);
    // A fart effect just switched off shows no demo.
    if (StoreFunctions::ItemIsFart(itemId) && SaveManager::fart.Value() == itemId) {
        RunDemo(itemId);
    }
    lastFartTapped = "none";
    UpdateStore();
}

void StoreCanvasCore::BuyUpgradeAttempt(StoreCanvasCoreItem& item)
{
    const std::string name = item.gameObject()->name();
    const StoreData data = item.GetData();
    if (data.Type.empty()) {
        engine::Log::Info("no data type given for item " + name);
        return;
    }
    const int price = StoreFunctions::GetStoreDataCost(data);
    engine::Log::Info("star cost of " + name + " is " + std::to_string(price));
    // A balance equal to the price is enough. When it is too low both previews are cleared, so a
    // fart effect has to be demonstrated again before the next attempt.
    if (SaveManager::GetCurrency() < price) {
        ResetHatTapped();
        ResetFartTapped();
        return;
    }
    if (StoreFunctions* rules = storeFunctions.Get()) {
        rules->SpendStars(price, name, "storeUpgrade");
        rules->PurchaseItem(data.Type);
    }
    StoreFunctions::EquipOwnedItem(data.Type);
    UpdateStore();
    UpdateStarCounter();
}

void StoreCanvasCore::RunDemo(const std::string& itemId)
{
    // The holder is hidden from CoreStart on, so it must be made active before the demo plays.
    ShowDemoStart();
    StoreFunctions::ShowWobzelBoostDemo(itemId, wobzelEffectDemo.Get(), [this] { ShowDemoDone(); });
}
