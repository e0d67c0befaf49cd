/*
 * Turns the featured offers into the pages of one side panel, and a tap on that panel into an
 * action. SetUpFeaturedPanel converts each offer with OfferJSONToPanelPage and, only when at least
 * one page results, instantiates the panel, places it, picks an icon per page and wires the button
 * back to the screen. Later refreshes reach the panel through merchPanel. A tap first tries what
 * the current page opens; failing that, the panel takes on the item's id, type and data and goes
 * through the screen's handling of an item tile.
 */
#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "presentation/Localizer.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreCanvasSidePanel.h"
#include "store/StoreFeaturedPanel.h"
#include "store/StoreFunctions.h"
#include "store/StoreItemSpriteReference.h"

namespace {

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, so each byte goes in as
    // unsigned char; a plain char above 127 may be negative.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string Localized(const std::string& key)
{
    return Localizer::GetLocalizedString(key, -1);
}

// The tier's text of a tiered record; the plain text for other records or a tier it has no text for.
const std::string& TierOrPlain(const std::vector<std::string>& texts, bool tiered, int tier,
                               const std::string& plain)
{
    // The result is a reference, so the texts and the plain string must outlive its use. With 5
    // texts, tier 4 gives the last one, while tier 5 or -1 falls through to the plain text.
    if (tiered && tier >= 0 && static_cast<std::size_t>(tier) < texts.size()) {
        return texts[static_cast<std::size_t>(tier)];
    }
    return plain;
}

} // namespace

std::optional<PageInfo> StoreFeaturedPanel::OfferJSONToPanelPage(const nlohmann::ordered_json& node)
{
    const engine::JsonReader entry(node);
    // Only the type is lowered, so "Merch" counts as "merch". The item-type and item-name
    // comparisons below are exact: an item-type of "Hat" would end as ITEM_OTHER.
    const std::string type = Lower(entry["type"].AsText());
    PageInfo page;
    if (type == "merch" || type == "special") {
        page.type = type == "merch" ? e_PageInfoType::Merch : e_PageInfoType::Special;
        page.iconID = entry["icon"].AsText();
        page.title = entry["name"].AsText();
        page.description = entry["desc"].AsText();
        page.cost = entry["cost"].AsText();
        page.itemID = entry["id"].AsText();
        // These pages carry their price as text in cost and have -1 as star price; catalogue
        // offers do the reverse, setting costStars and leaving cost unset.
        page.costStars = -1;
        page.itemType = StoreCanvasCore::ItemType::ITEM_OTHER;
        return page;
    }
    if (type != "offer") {
        return std::nullopt;
    }
    page.type = e_PageInfoType::Offer;
    const std::string category = entry["category-name"].AsText();
    const std::string item = entry["item-name"].AsText();
    const std::string kind = entry["item-type"].AsText();
    engine::Log::Info("Selected offer: " + category + ", " + item + ", " + kind);
    // The catalogue has no record named "grindernow", so that offer is looked up, and later
    // tapped, as "grinder".
    page.itemID = item == "grindernow" ? "grinder" : item;
    // Hats return before the catalogue lookup because single hats have no record there: the icon
    // is the hat's own name and the title is the shared hats heading.
    if (kind == "hat") {
        page.itemType = StoreCanvasCore::ItemType::ITEM_HAT;
        page.iconID = item;
        page.title = Localized("store_hats");
        page.costStars = EconomyLoader::specificHatCost;
        return page;
    }
    page.itemType =
        kind == "upgrade" ? StoreCanvasCore::ItemType::ITEM_UPGRADE : StoreCanvasCore::ItemType::ITEM_OTHER;
    // An unknown category or item gives the empty record; its empty id is not tiered, so the page
    // is still made, with empty texts and icon name.
    const StoreData record = StoreFunctions::GetStoreData(category, page.itemID);
    const bool tiered = StoreFunctions::StoreItemIsTiered(record.Type);
    const int tier = tiered ? StoreFunctions::GetCurrentTier(record.Type) : 0;
    page.title = TierOrPlain(record.TitleTier, tiered, tier, record.Title);
    page.description = TierOrPlain(record.BodyTier, tiered, tier, record.Body);
    page.iconID = record.Icon;
    page.costStars = StoreFunctions::GetStoreDataCost(record);
    page.cost.reset();
    return page;
}

void StoreFeaturedPanel::SetUpFeaturedPanel(StoreCanvasManager& screen)
{
    std::vector<PageInfo> pages;
    for (const nlohmann::ordered_json& entry : StoreFunctions::GetFeaturedListJSON()) {
        if (std::optional<PageInfo> page = OfferJSONToPanelPage(entry)) {
            pages.push_back(std::move(*page));
        }
    }
    // Returning before anything is instantiated leaves merchPanel and the position of the pages
    // untouched.
    if (pages.empty()) {
        return;
    }
    engine::InstantiateOptions options;
    engine::RectTransform* panelParent = sidePanelParent.Get();
    options.parent = panelParent ? panelParent->gameObject() : screen.gameObject();
    options.position = engine::Vec3{};
    options.rotation = engine::Quat{};
    engine::GameObject* object = engine::Engine::Current().Instantiate(sidePanelTemplate, options);
    StoreCanvasSidePanel* panel = object ? object->GetComponent<StoreCanvasSidePanel>() : nullptr;
    if (!panel) {
        engine::Log::Error("the featured panel template \"" + sidePanelTemplate + "\" gives no panel");
        if (object) {
            engine::Engine::Current().Destroy(object);
        }
        return;
    }
    object->SetName(sidePanelTemplate);
    // The handle is set only once the panel component is known to exist, so a failed template does
    // not change it.
    merchPanel = panel;
    if (engine::RectTransform* rect = object->GetComponent<engine::RectTransform>()) {
        rect->SetAnchoredPosition(singleSideContainerOffset.value_or(engine::Vec2{}));
    }
    if (engine::RectTransform* pagesRect = screen.spawnContainer.Get(); pagesRect && mainContainerOffset) {
        // The pages move aside only at this point, when a panel stands beside them.
        pagesRect->SetAnchoredPosition(*mainContainerOffset);
        // Drawn with the pages, under the video overlay and the wait cover.
        if (pagesRect->gameObject()->transform()->parent() == object->transform()->parent()) {
            object->transform()->SetSiblingIndex(pagesRect->gameObject()->transform()->GetSiblingIndex());
        }
    }
    panel->SetHeader(Localized("store_specialoffers"));
    panel->SetBuyText(Localized("button_buy"));
    panel->plushIcon = screen.GetItemIcon(StoreCanvasSidePanel::plushIconName);

    for (const PageInfo& page : pages) {
        std::shared_ptr<engine::Sprite> icon;
        if (page.type == e_PageInfoType::Merch) {
            StoreItemSpriteReference* sprites = screen.itemSpriteRef.Get();
            icon = sprites ? sprites->GetMerchIcon(page.iconID) : nullptr;
            if (!icon) {
                icon = screen.GetItemIcon(page.iconID);
            }
        } else if (page.type == e_PageInfoType::Offer) {
            const bool grinder = page.iconID == "Grinder-Icon" || page.iconID == "Grinder-Super-Icon";
            // For example, "Grinder-Icon" is looked up as "Grinder-Icon-Featured"; other offers
            // use their catalogue icon name unchanged.
            icon = screen.GetItemIcon(grinder ? page.iconID + "-Featured" : page.iconID);
            if (!icon && page.itemType == StoreCanvasCore::ItemType::ITEM_HAT) {
                // Hats are drawn from the hat icons, which the item icons do not hold.
                icon = screen.GetHatIcon(page.iconID);
            }
        } else {
            icon = screen.GetItemIcon(page.iconID);
        }
        panel->AddItemPage(icon, page);
    }
    // The callback holds a reference to the screen and a raw panel pointer, so both must be alive
    // whenever it runs.
    panel->SetButtonFunction([&screen, panel] { screen.SidePanelPress(*panel); }, true);
    if (pages.size() < 2) {
        panel->SetScrollerActive(false);
    } else {
        panel->SetDotTemplate(screen.pager.dotTemplate.Get(), screen.pager.dotsOnOff);
        panel->SetUpDots(static_cast<int>(pages.size()));
    }
    // Page 0 exists because the loop above has added the pages and an empty list has already
    // returned.
    panel->DisplayPage(0);
    panel->UpdateDots();
    panel->IdleAnimateItem();
}

void StoreFeaturedPanel::RefreshFeaturedPanel()
{
    if (StoreCanvasSidePanel* panel = merchPanel.Get()) {
        panel->RemoveAllPurchasedItems();
    }
}

void StoreFeaturedPanel::SidePanelPress(StoreCanvasManager& screen, StoreCanvasSidePanel& panel)
{
    StoreFunctions::PlaySFXTap();
    // The timer restarts before the links are tried, so it does so on every tap, whatever the tap
    // opens.
    panel.timeToNextPage = panel.interactedPageTime;
    // Web page, scene and video are tried in this order, and the first that returns true ends the
    // tap.
    if (panel.OpenCurrentWebPage() || panel.OpenCurrentScene() || panel.OpenCurrentVideo()) {
        return;
    }
    // Otherwise the panel stands for a tile of its page's item.
    panel.gameObject()->SetName(panel.GetCurrentItemID());
    panel.itemType = panel.GetCurrentItemType();
    panel.SetData(panel.GetCurrentItemData());
    panel.itemIndex = 0;
    panel.previousItem.reset();
    // This comes last because the screen receives the panel itself as the tile, so its fields must
    // describe the current page by then.
    screen.ItemButtonPress(panel);
}
