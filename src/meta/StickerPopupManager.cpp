/*
 * Turns a tap on the close button into the base popup's Hide and ignores a tap on another item.
 */
#include "meta/StickerPopupManager.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/TappableItem.h"

StickerPopupManager::StickerPopupManager()
{
    hideStyle = HideStyle::Quick;
    reportsToChain = false;
}

void StickerPopupManager::OnItemClicked(engine::TappableItem& clickedItem)
{
    if (&clickedItem == closeButton.Get()) {
        Hide();
    }
}
