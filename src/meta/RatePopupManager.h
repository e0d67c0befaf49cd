#pragma once

#include <string>

#include "meta/TitlePopup.h"

// The rating prompt "RatePopup", the first popup of the title's start-up chain: the title shows it
// when the player has not rated and enough app starts have passed. "SubmitButton" records the rating
// and opens the app's store page (a deployment setting); "LaterButton" only closes. It leaves with the
// quick hide and reports "RatePopup" to the chain when it has gone.
class RatePopupManager : public TitlePopup {
public:
    RatePopupManager();

    // The deployment setting with the address of the app's store page.
    static constexpr const char* StorePageSetting = "store_page_url";

protected:
    void OnItemClicked(engine::TappableItem& clickedItem) override;
};
