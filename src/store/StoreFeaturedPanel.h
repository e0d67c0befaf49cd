#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "store/PageInfo.h"

namespace engine {
class RectTransform;
} // namespace engine

class StoreCanvasManager;
class StoreCanvasSidePanel;

// The featured panel of offers beside the store's pages on wide screens: the featured list's entries as
// panel pages, the panel's set-up and refresh, and its taps. The store screen owns one and lends itself
// for the icons, the page dots and the tile taps the panel stands for.
class StoreFeaturedPanel {
public:
    // One entry of the featured list as a panel page; none when its "type" is none of "merch", "offer"
    // and "special".
    static std::optional<PageInfo> OfferJSONToPanelPage(const nlohmann::ordered_json& node);
    // Builds the panel from the featured list when it gives at least one page.
    void SetUpFeaturedPanel(StoreCanvasManager& screen);
    // After a refresh: the panel drops what was bought.
    void RefreshFeaturedPanel();
    // A tap on the panel: opens its page's web page, scene or video, or handles it as a tile of its item.
    static void SidePanelPress(StoreCanvasManager& screen, StoreCanvasSidePanel& panel);

    // Where the pages go when the featured panel shows; unset means no featured panel.
    std::optional<engine::Vec2> mainContainerOffset;
    std::optional<engine::Vec2> singleSideContainerOffset;
    // Template name of the featured panel.
    std::string sidePanelTemplate;
    // Where the featured panel is made; unset means the screen's own object.
    engine::Handle<engine::RectTransform> sidePanelParent;
    // The featured panel, or none.
    engine::Handle<StoreCanvasSidePanel> merchPanel;
};
