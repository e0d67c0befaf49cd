#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "store/StoreCanvasCore.h"
#include "store/StoreData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

// One store tile: a canvas element made from a template that holds a copy of one catalogue record and
// optional visual parts (icon, texts, price, equip text, lock, tier pips). Tiles decide nothing: the
// store screen works out what a tile shows and calls these operations, which each tile kind may change.
// Every part may be missing from a template; an operation then leaves that part alone.
class StoreCanvasCoreItem : public engine::Component {
public:
    void Awake() override { CoreAwake(); }

    // Finds the tile's button: the first one on its object or below.
    virtual void CoreAwake();
    virtual void SetIcon(std::shared_ptr<engine::Sprite> newIcon);
    virtual void ShowIcon(bool state);
    virtual void SetTitle(const std::string& text);
    // Sizes the title's rectangle to its text.
    // Kept: an operation callers may use, though nothing calls it yet.
    virtual void FitTitleBox();
    virtual void SetDescription(const std::string& text);
    // A star price: 0 shows the free text, a negative amount no price and the equip label, else the number
    // with the star.
    virtual void SetCostStars(int amount);
    virtual void SetStarIcon(bool state);
    virtual void SetCostString(const std::string& text);
    virtual void SetEquipText(const std::string& text);
    // The row of tier pips: `have` levels bought of `total`.
    virtual void SetTierMarkers(int have, int total);
    virtual void SetData(const StoreData& data);
    virtual StoreData GetData() const;
    virtual void SetLock(bool state);
    virtual void SetEquip(bool state);

    // Attaches the tap function; a tile keeps the first one it is given unless `overwrite`.
    void SetButtonFunction(std::function<void()> func, bool overwrite = false);
    void RemoveButtonFunction();
    bool HasButtonFunction() const { return buttonFunctionSet; }

    // Tile colours of the shirt's price box.
    static engine::Color goldColor();
    static engine::Color greyColor();

    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> titleText;
    engine::Handle<engine::Text> descText;
    engine::Handle<engine::Image> starImg;
    engine::Handle<engine::Text> priceText;
    engine::Handle<engine::Text> equipText;
    engine::Handle<engine::GameObject> equipVisual;
    engine::Handle<engine::GameObject> lockVisual;
    // Template of one tier pip (kept hidden) and the parent of the pip row.
    engine::Handle<engine::GameObject> tierMarker;
    engine::Handle<engine::RectTransform> tierContainer;

    StoreCanvasCore::ItemType itemType = StoreCanvasCore::ItemType::ITEM_OTHER;
    // Place in the hat grid, from 0.
    int itemIndex = 0;
    // The hat before this one in the hat grid; none for the first hat and for other tiles.
    std::optional<std::string> previousItem;
    bool isLocked = false;
    bool isEquipped = false;
    int curTier = 0;
    int maxTier = 0;
    StoreData storeData;
    engine::Handle<engine::Button> selfButton;
    bool buttonFunctionSet = false;
};
