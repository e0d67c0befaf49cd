/*
 * Shows one of three looks: each state setter passes a full row of visibilities to Show, which
 * sets all four parts, so nothing of the earlier state stays visible.
 */
#include "store/HatItem.h"

#include "engine/scene/GameObject.h"
#include "engine/toolkit/TextMesh.h"

namespace {

void ShowPart(const engine::Handle<engine::GameObject>& part, bool state)
{
    if (engine::GameObject* object = part.Get()) {
        object->SetActive(state);
    }
}

} // namespace

void HatItem::Show(bool unlocked, bool locked, bool buy, bool hat)
{
    ShowPart(unlockedBG, unlocked);
    ShowPart(lockedBG, locked);
    ShowPart(buyBG, buy);
    ShowPart(hatIcon, hat);
}

void HatItem::SetStateUnlocked()
{
    isLocked = false;
    isPreviewState = false;
    Show(true, false, false, true);
}

void HatItem::SetStateLocked()
{
    isLocked = true;
    isPreviewState = false;
    Show(false, true, false, true);
}

void HatItem::SetStatePreview()
{
    // A preview counts as locked too, so isLocked alone cannot tell the two apart.
    isLocked = true;
    isPreviewState = true;
    Show(false, false, true, false);
}
