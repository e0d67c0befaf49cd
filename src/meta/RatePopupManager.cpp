#include "meta/RatePopupManager.h"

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

void RatePopupManager::OnItemClicked(engine::TappableItem& clickedItem)
{
    const std::string& name = clickedItem.gameObject()->name();
    if (name == "SubmitButton") {
        // The rating is recorded first, so the prompt stays away even when the page cannot open.
        SaveManager::SetHasRated(true);
        const std::string page = platform::Settings::Get().Require(StorePageSetting, "Store page");
        if (!page.empty()) {
            platform::UrlOpener::Get().Open(page);
        }
        Hide();
    } else if (name == "LaterButton") {
        Hide();
    }
}
