#pragma once

#include <memory>
#include <string>

#include "store/StoreCanvasCoreItem.h"

// The tile of the upgrade pages and of the hat grid: a buy box with its label and the marker that the
// balance covers the price, the tick of the equipped item, a random border, a second lock for hats that
// wait for the one before them, and the two boxes whose colours mark locked and unlocked tiles.
class StoreCanvasItem : public StoreCanvasCoreItem {
public:
    using StoreCanvasCoreItem::SetLock;

    void SetIcon(std::shared_ptr<engine::Sprite> newIcon) override;
    void SetDescription(const std::string& text) override;
    void SetCostStars(int amount) override;
    void SetCostString(const std::string& text) override;
    void SetEquipText(const std::string& text) override;
    void SetTierMarkers(int have, int total) override;
    void SetEquip(bool state) override;

    // Locks or unlocks; locking hides the title box, the buy box, the equip parts and, with `hideIcon`, the
    // icon. Unlocking shows nothing back: the caller shows what the new look needs.
    void SetLock(bool state, bool hideIcon);
    void SetExtraLock(bool state);
    void SetBuyText(const std::string& text);
    // Enables the affordable marker's image; its object is shown and hidden with the buy box.
    void SetAffordable(bool state);
    void ShowBuy();
    void HideBuy();
    void HideEquip();
    void SetMainColor(engine::Color newColor);
    void SetRightBoxColor(engine::Color newColor);

    engine::Handle<engine::Image> mainBox;
    engine::Handle<engine::Image> rightBox;
    engine::Handle<engine::GameObject> buyBox;
    engine::Handle<engine::Text> buyText;
    engine::Handle<engine::Image> equipCheck;
    engine::Handle<engine::Image> border;
    engine::Handle<engine::Image> extraLock;
    engine::Handle<engine::Image> affordable;
};
