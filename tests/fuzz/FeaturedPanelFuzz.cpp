// Featured-list entries (remote configuration or the app's list) turned into panel pages, then shown,
// turned and removed on a panel: any entry gives a page or none, and no page's text or id can break
// the panel.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "QuietCloud.h"
#include "core/SaveManager.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/cloud_save/CloudSave.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreCanvasSidePanel.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
    platform::CloudSave::Install(std::make_unique<fuzz::QuietCloud>());
    SaveManager::SetupCloudVars();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(fuzz::Text(data, size), nullptr, false);
    if (list.is_discarded()) {
        return 0;
    }
    const nlohmann::ordered_json* entries = &list;
    if (list.is_object() && list.contains("data")) {
        entries = &list["data"];
    }
    if (!entries->is_array()) {
        return 0;
    }
    // A panel without scene parts: every operation must still hold to its pages.
    StoreCanvasSidePanel panel;
    for (const nlohmann::ordered_json& entry : *entries) {
        const std::optional<PageInfo> page = StoreCanvasManager::OfferJSONToPanelPage(entry);
        if (!page) {
            continue;
        }
        if (page->type == e_PageInfoType::Offer && page->cost) {
            __builtin_trap();
        }
        panel.AddItemPage(nullptr, *page);
    }
    for (int i = -1; i <= panel.PageCount(); ++i) {
        panel.DisplayPage(i);
        (void)panel.GetCurrentItemID();
        (void)panel.GetCurrentItemData();
    }
    panel.RemoveAllPurchasedItems();
    while (panel.PageCount() > 0) {
        const int before = panel.PageCount();
        panel.RemovePageByIndex(panel.PageCount() / 2);
        if (panel.PageCount() != before - 1 || panel.curPanelItem < 0 ||
            (panel.PageCount() > 0 && panel.curPanelItem >= panel.PageCount())) {
            __builtin_trap();
        }
    }
    return 0;
}
