#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "presentation/kivo/KivoData.h"
#include "store/StoreCanvasCoreItem.h"

// The one tile of the merchandise page: a shirt sold on the web shop, with a header picture in the
// player's language, two promotional texts and a money price in place of a star price.
class StoreCanvasItemShirt : public StoreCanvasCoreItem {
public:
    // Finds the button and files the header pictures by name.
    void CoreAwake() override;

    using StoreCanvasCoreItem::SetCostString;
    using StoreCanvasCoreItem::SetEquipText;

    // The header picture of the player's language (the template's picture stays without one) and the
    // third and fourth promotional texts.
    void SetLocalized();
    // Shows the blank price box, tinted gold; the star box stays hidden.
    void SetBoxDisplay();
    // The price; without a price text the first plain text under the price box takes it; with
    // `hideEquipText` the equip text is emptied.
    void SetCostString(const std::string& text, bool hideEquipText);
    // The equip text; with `hidePriceText` the price text is emptied.
    void SetEquipText(const std::string& text, bool hidePriceText);
    // Moves the price text's left edge; its bottom stays.
    // Kept: an operation callers may use, though nothing calls it yet.
    void SetCostLeftDist(float amount);

    engine::Handle<engine::Text> leftText;
    engine::Handle<engine::Text> rightText;
    // One header picture per language, named "shirt_header_" and the language code.
    std::vector<KivoNamedSprite> headerSprites;
    engine::Handle<engine::GameObject> priceBox;
    engine::Handle<engine::Image> boxBlank;
    engine::Handle<engine::Image> boxStars;
    engine::Handle<engine::Image> boxBlankColor;
    engine::Handle<engine::Image> boxStarsColor;
    std::map<std::string, std::shared_ptr<engine::Sprite>> headerDict;
};
