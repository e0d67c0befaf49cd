/*
 * Writes what the store screen has decided into the visual parts of one tile and holds the tile's
 * record and its tap function. The setters can be called in any order, but SetButtonFunction needs
 * the button that CoreAwake finds. State flags are stored even when the matching visual is absent
 * from the template.
 */
#include "store/StoreCanvasCoreItem.h"

#include <utility>

#include "core/QuarvelUtilities.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "presentation/Localizer.h"

engine::Color StoreCanvasCoreItem::goldColor()
{
    // The text is converted once, on the first call, and kept; white stands in if it cannot be
    // converted.
    static const engine::Color color =
        QuarvelUtilities::HexToColor("#BDAD63").value_or(engine::Color::White());
    return color;
}

engine::Color StoreCanvasCoreItem::greyColor()
{
    static const engine::Color color =
        QuarvelUtilities::HexToColor("#848787").value_or(engine::Color::White());
    return color;
}

void StoreCanvasCoreItem::CoreAwake()
{
    selfButton = gameObject()->GetComponentInChildren<engine::Button>(true);
}

void StoreCanvasCoreItem::SetIcon(std::shared_ptr<engine::Sprite> newIcon)
{
    if (engine::Image* image = icon.Get()) {
        image->SetSprite(std::move(newIcon));
    }
}

void StoreCanvasCoreItem::ShowIcon(bool state)
{
    // Switches the whole object, so the sprite that was set stays in place for the next time it is
    // shown.
    if (engine::Image* image = icon.Get()) {
        image->gameObject()->SetActive(state);
    }
}

void StoreCanvasCoreItem::SetTitle(const std::string& text)
{
    if (engine::Text* title = titleText.Get()) {
        title->SetText(text);
    }
}

void StoreCanvasCoreItem::FitTitleBox()
{
    // Measures the text as it is now, so call it after SetTitle and again whenever the title
    // changes.
    engine::Text* title = titleText.Get();
    if (!title) {
        return;
    }
    if (engine::RectTransform* rect = title->rectTransform()) {
        rect->SetSizeDelta({title->preferredWidth(), title->preferredHeight()});
    }
}

void StoreCanvasCoreItem::SetDescription(const std::string& text)
{
    if (engine::Text* desc = descText.Get()) {
        desc->SetText(text);
    }
}

void StoreCanvasCoreItem::SetCostStars(int amount)
{
    // For example, 250 shows "250" with the star, 0 the free text, and -1 an empty price with the
    // equip label. Only a positive amount touches the star icon; hiding it is left to SetStarIcon.
    if (amount == 0) {
        SetCostString(Localizer::GetLocalizedString("store_free", -1));
    } else if (amount < 0) {
        SetCostString("");
        if (engine::Text* equip = equipText.Get()) {
            equip->SetText(Localizer::GetLocalizedString("button_equip", -1));
        }
    } else {
        SetStarIcon(true);
        SetCostString(std::to_string(amount));
    }
}

void StoreCanvasCoreItem::SetStarIcon(bool state)
{
    if (engine::Image* star = starImg.Get()) {
        star->gameObject()->SetActive(state);
    }
}

void StoreCanvasCoreItem::SetCostString(const std::string& text)
{
    if (engine::Text* price = priceText.Get()) {
        price->SetText(text);
    }
}

void StoreCanvasCoreItem::SetEquipText(const std::string& text)
{
    if (engine::Text* equip = equipText.Get()) {
        equip->SetText(text);
    }
}

void StoreCanvasCoreItem::SetTierMarkers(int /*have*/, int /*total*/)
{
    engine::Log::Error("SetTierMarkers not implemented for this interface");
}

void StoreCanvasCoreItem::SetData(const StoreData& data)
{
    // Stores the record only; the visible parts change through the other setters.
    storeData = data;
}

StoreData StoreCanvasCoreItem::GetData() const
{
    // Returns a copy, so a purchase flow can keep working with its record while the tile is given
    // a new one.
    return storeData;
}

void StoreCanvasCoreItem::SetLock(bool state)
{
    // The flag describes the display. The tap flow for upgrades asks StoreFunctions whether an
    // item is locked and does not read it.
    isLocked = state;
    if (engine::GameObject* lock = lockVisual.Get()) {
        lock->SetActive(state);
    }
}

void StoreCanvasCoreItem::SetEquip(bool state)
{
    isEquipped = state;
    if (engine::GameObject* visual = equipVisual.Get()) {
        visual->SetActive(state);
    }
}

void StoreCanvasCoreItem::SetButtonFunction(std::function<void()> func, bool overwrite)
{
    // Given f and then g, the tile keeps f; with overwrite it runs only g.
    if (overwrite) {
        RemoveButtonFunction();
    }
    if (buttonFunctionSet) {
        return;
    }
    engine::Button* button = selfButton.Get();
    if (!button) {
        return;
    }
    button->onClick.Add(std::move(func));
    // Set only once the function is attached, so a call made before the button was found can be
    // repeated later.
    buttonFunctionSet = true;
}

void StoreCanvasCoreItem::RemoveButtonFunction()
{
    if (engine::Button* button = selfButton.Get()) {
        // Clears the button's whole click list, including handlers that were added to it directly.
        button->onClick.Clear();
    }
    buttonFunctionSet = false;
}
