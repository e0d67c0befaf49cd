/*
 * Runs the rating prompt's button taps through a table keyed by button object name: the builder
 * fills it, and a tap runs the stored action on this popup. Submit and Later both end in Hide.
 */
#include "meta/RatePopupManager.h"

#include <utility>

#include "core/SaveManager.h"
#include "engine/scene/GameObject.h"
#include "engine/toolkit/TappableItem.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"

RatePopupManager::RatePopupManager()
{
    hideStyle = HideStyle::Quick;
    reportsToChain = true;
    colorFeedback = true;
}

void RatePopupManager::SetButtonAction(const std::string& buttonName, ButtonAction action)
{
    buttonActions.Set(buttonName, std::move(action));
}

bool RatePopupManager::HasButtonAction(const std::string& buttonName) const
{
    return buttonActions.Has(buttonName);
}

void RatePopupManager::OnItemClicked(engine::TappableItem& clickedItem)
{
    // Renaming a button object without changing its SetButtonAction key detaches its action.
    buttonActions.Run(clickedItem.gameObject()->name(), *this);
}

void RatePopupManager::Submit()
{
    // The rating is recorded first, so the prompt stays away even when the page cannot open.
    SaveManager::SetHasRated(true);
    const std::string page = platform::Settings::Get().Require(StorePageSetting, "Store page");
    // An empty address skips only the opening; the prompt hides either way.
    if (!page.empty()) {
        platform::UrlOpener::Get().Open(page);
    }
    Hide();
}

void RatePopupManager::Later()
{
    Hide();
}
