#pragma once

#include <string>

#include "engine/base/Handle.h"
#include "meta/TitlePopup.h"

// An informational panel with a close button, placed by a scene's data (no code creates it). It shows
// itself when its scene starts, closes on "CloseButton" with the quick hide and reports to no chain.
class StickerPopupManager : public TitlePopup {
public:
    StickerPopupManager();

    // The close button, handed over by the popup's builder.
    engine::Handle<engine::TappableItem> closeButton;

protected:
    void OnItemClicked(engine::TappableItem& clickedItem) override;
};
