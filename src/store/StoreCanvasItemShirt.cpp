/*
 * Fills the merchandise tile with a header picture, translated texts and a price. CoreAwake turns
 * the sprite list into a dictionary that SetLocalized searches, so it has to run first for a
 * header to be found. The price and equip setters can each empty the other's text, which lets a
 * caller show either one or, by passing false to both, the two together.
 */
#include "store/StoreCanvasItemShirt.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"

namespace {

void ShowImage(const engine::Handle<engine::Image>& image, bool state)
{
    if (engine::Image* part = image.Get()) {
        part->gameObject()->SetActive(state);
    }
}

void Tint(const engine::Handle<engine::Image>& image, engine::Color color)
{
    if (engine::Image* part = image.Get()) {
        part->SetColor(color);
    }
}

} // namespace

void StoreCanvasItemShirt::CoreAwake()
{
    StoreCanvasCoreItem::CoreAwake();
    for (const KivoNamedSprite& entry : headerSprites) {
        // When a name is listed twice, emplace keeps the first sprite and ignores the later one.
        headerDict.emplace(entry.name, entry.sprite);
    }
}

void StoreCanvasItemShirt::SetLocalized()
{
    const std::string language = QuarvelLocalization::GetLanguage(true);
    // A language of "fr" looks up "shirt_header_fr".
    auto found = headerDict.find("shirt_header_" + language);
    if (found != headerDict.end()) {
        SetIcon(found->second);
    }
    if (engine::Text* left = leftText.Get()) {
        left->SetText(Localizer::GetLocalizedString("store_shirtpromo", 2));
    }
    if (engine::Text* right = rightText.Get()) {
        right->SetText(Localizer::GetLocalizedString("store_shirtpromo", 3));
    }
}

void StoreCanvasItemShirt::SetBoxDisplay()
{
    // Both boxes are first hidden and greyed, so the result is the same whatever was shown before.
    ShowImage(boxBlank, false);
    ShowImage(boxStars, false);
    Tint(boxBlankColor, greyColor());
    Tint(boxStarsColor, greyColor());
    ShowImage(boxBlank, true);
    Tint(boxBlankColor, goldColor());
}

void StoreCanvasItemShirt::SetCostString(const std::string& text, bool hideEquipText)
{
    StoreCanvasCoreItem::SetCostString(text);
    // This branch serves a tile whose price text handle is empty, where the text has to be found
    // under the price box.
    if (!priceText.Get()) {
        if (engine::GameObject* box = priceBox.Get()) {
            if (auto* plain = box->GetComponentInChildren<engine::Text>(true)) {
                plain->SetText(text);
            }
        }
    }
    if (hideEquipText) {
        if (engine::Text* equip = equipText.Get()) {
            equip->SetText("");
        }
    }
}

void StoreCanvasItemShirt::SetEquipText(const std::string& text, bool hidePriceText)
{
    StoreCanvasCoreItem::SetEquipText(text);
    if (hidePriceText) {
        if (engine::Text* price = priceText.Get()) {
            price->SetText("");
        }
    }
}

void StoreCanvasItemShirt::SetCostLeftDist(float amount)
{
    engine::Text* price = priceText.Get();
    if (!price) {
        return;
    }
    if (engine::RectTransform* rect = price->rectTransform()) {
        // The setter takes both coordinates, so the current y is read back and passed on
        // unchanged.
        rect->SetOffsetMin({amount, rect->offsetMin().y});
    }
}
