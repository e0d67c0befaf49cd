#pragma once

#include <functional>
#include <string>

#include "meta/TitlePopup.h"
#include "presentation/TapActions.h"

// The rating prompt "RatePopup", the first popup of the title's start-up chain: the title shows it
// when the player has not rated and enough app starts have passed. "SubmitButton" records the rating
// and opens the app's store page (a deployment setting); "LaterButton" only closes. It leaves with the
// quick hide and reports "RatePopup" to the chain when it has gone.
class RatePopupManager : public TitlePopup {
public:
    RatePopupManager();

    // The deployment setting with the address of the app's store page.
    static constexpr const char* StorePageSetting = "store_page_url";

    // What a tap on one of the prompt's buttons does. The prompt's builder sets one per button object
    // name as it makes the button; a copy of the prompt keeps them. Only the action counts here: the
    // prompt's own press look and sound are the title popups'.
    using ButtonAction = TapAction<RatePopupManager>;
    void SetButtonAction(const std::string& buttonName, ButtonAction action);
    // True when a tap on the button object named `buttonName` does something.
    bool HasButtonAction(const std::string& buttonName) const;
    // The buttons' actions: the rating is recorded and the store page opened, or the prompt only
    // closes.
    void Submit();
    void Later();

protected:
    // Runs the action set for the tapped button's object name; other items do nothing.
    void OnItemClicked(engine::TappableItem& clickedItem) override;

private:
    TapActionTable<RatePopupManager> buttonActions;
};
