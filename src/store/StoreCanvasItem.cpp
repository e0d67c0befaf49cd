/*
 * Draws the states of a store tile by switching its parts on and off around the base class's own
 * setters. A price setter brings up the buy parts and then sets the affordable marker, a lock
 * takes the buy and equip parts away, and the equip setter swaps the label for the tick. The show
 * and hide helpers skip a part whose handle yields nothing, so a tile may lack it. Each setter
 * touches only its own group of parts, so a caller that changes a tile's state has to set the
 * other groups too.
 */
#include "store/StoreCanvasItem.h"

#include <utility>

#include "core/SaveManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "store/StoreFunctions.h"

namespace {

void Show(engine::GameObject* object, bool state)
{
    if (object) {
        object->SetActive(state);
    }
}

template <class T> void ShowObjectOf(const engine::Handle<T>& part, bool state)
{
    if (T* component = part.Get()) {
        component->gameObject()->SetActive(state);
    }
}

} // namespace

void StoreCanvasItem::SetIcon(std::shared_ptr<engine::Sprite> newIcon)
{
    // Read before the move below, which leaves newIcon empty. A null icon still goes to the base
    // class but does not turn the icon on.
    const bool shown = newIcon != nullptr;
    StoreCanvasCoreItem::SetIcon(std::move(newIcon));
    if (shown) {
        ShowIcon(true);
    }
}

void StoreCanvasItem::SetDescription(const std::string& text)
{
    engine::Text* desc = descText.Get();
    if (!desc) {
        return;
    }
    // Empty text hides the label without reaching the base class; the next text that is not empty
    // shows it again.
    if (text.empty()) {
        desc->gameObject()->SetActive(false);
        return;
    }
    desc->gameObject()->SetActive(true);
    StoreCanvasCoreItem::SetDescription(text);
}

void StoreCanvasItem::SetCostStars(int amount)
{
    StoreCanvasCoreItem::SetCostStars(amount);
    ShowBuy();
    // A balance equal to the price is enough: 50 covers a price of 50, 49 does not.
    SetAffordable(SaveManager::GetCurrency() >= amount);
}

void StoreCanvasItem::SetCostString(const std::string& text)
{
    StoreCanvasCoreItem::SetCostString(text);
    ShowBuy();
    // A text price has no number to compare with the balance, so ShowBuy shows the marker's object
    // while its image is switched off.
    SetAffordable(false);
}

void StoreCanvasItem::SetEquipText(const std::string& text)
{
    StoreCanvasCoreItem::SetEquipText(text);
    if (!text.empty()) {
        ShowObjectOf(equipText, true);
    }
}

void StoreCanvasItem::SetTierMarkers(int have, int total)
{
    // The pips are built again only when a value changes, so repeated page refreshes leave them
    // alone. The tier counts from zero: 1 of 3 passes 2 to CreatePips, and -1 passes 0.
    if (have == curTier && total == maxTier) {
        return;
    }
    engine::RectTransform* container = tierContainer.Get();
    StoreFunctions::CreatePips(container ? container->gameObject() : nullptr, total, have + 1,
                               tierMarker.Get(), 0.0f, 22.0f);
    curTier = have;
    maxTier = total;
}

void StoreCanvasItem::SetEquip(bool state)
{
    StoreCanvasCoreItem::SetEquip(state);
    ShowObjectOf(equipText, !state);
    ShowObjectOf(equipCheck, state);
}

void StoreCanvasItem::SetLock(bool state, bool hideIcon)
{
    StoreCanvasCoreItem::SetLock(state);
    if (engine::Text* title = titleText.Get()) {
        Show(title->transform()->parent() ? title->transform()->parent()->gameObject() : nullptr, !state);
    }
    if (!state) {
        return;
    }
    if (hideIcon) {
        ShowIcon(false);
    }
    Show(buyBox.Get(), false);
    ShowObjectOf(affordable, false);
    HideEquip();
}

void StoreCanvasItem::SetExtraLock(bool state)
{
    ShowObjectOf(extraLock, state);
}

void StoreCanvasItem::SetBuyText(const std::string& text)
{
    if (engine::Text* label = buyText.Get()) {
        label->SetText(text);
    }
}

void StoreCanvasItem::SetAffordable(bool state)
{
    if (engine::Image* marker = affordable.Get()) {
        marker->SetEnabled(state);
    }
}

void StoreCanvasItem::ShowBuy()
{
    Show(buyBox.Get(), true);
    ShowObjectOf(buyText, true);
    ShowObjectOf(affordable, true);
}

void StoreCanvasItem::HideBuy()
{
    Show(buyBox.Get(), false);
    ShowObjectOf(buyText, false);
    ShowObjectOf(affordable, false);
}

void StoreCanvasItem::HideEquip()
{
    ShowObjectOf(equipText, false);
    ShowObjectOf(equipCheck, false);
}

void StoreCanvasItem::SetMainColor(engine::Color newColor)
{
    if (engine::Image* box = mainBox.Get()) {
        box->SetColor(newColor);
    }
}

void StoreCanvasItem::SetRightBoxColor(engine::Color newColor)
{
    if (engine::Image* box = rightBox.Get()) {
        box->SetColor(newColor);
    }
}
