#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "store/PageInfo.h"
#include "store/StoreCanvasCore.h"
#include "store/StoreFeaturedPanel.h"
#include "store/StoreHatGrid.h"
#include "store/StorePager.h"
#include "store/StorePromoVideo.h"

namespace engine {
class GameObject;
class RectTransform;
class ScrollRect;
class Sprite;
} // namespace engine

class StoreCanvasItem;
class StoreCanvasSidePanel;

// The store screen of the "Store" scene: one page of the catalogue at a time, each a vertical scroll view of
// tiles built when it is shown, the tiles of each page and their refresh after each change, and the routing
// of tile taps. The paging (page order, page turns, header, arrows, swipes, scrolling) is its pager's job,
// the hat page's grid its hat grid's; wide screens add the featured panel of offers beside the pages, whose
// plush page opens the overlay that plays the plush toy's promotional video. Tiles, pages, the hat grid
// holder and the panel come from the templates named in its fields.
class StoreCanvasManager : public StoreCanvasCore {
public:
    // The store screen of the current scene; none once it is gone.
    static engine::Handle<StoreCanvasManager> instance;
    // The least horizontal swipe that turns a page, as a share of the screen height.
    static constexpr float swipeThreshold = StorePager::swipeThreshold;
    // Object name of the hat grid holder.
    static constexpr const char* gridAllHatName = StoreHatGrid::gridAllHatName;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void UpdateStore() override;
    void JumpToCategory(const std::string& category) override;

    // Reads the hat lists and the page order, then shows the entry page.
    void SetUpStore();
    // Builds the page of that id (tiles of its records, the hat grid or the shirt tile) and returns it.
    engine::GameObject* SetUpStorePage(const std::string& category);
    // Refreshes every tile of a page (none: the current page) from the saved state and the previews.
    void UpdateStorePage(engine::GameObject* page = nullptr);
    // A tile tap, routed by the tile's kind.
    void ItemButtonPress(StoreCanvasCoreItem& item);
    static bool CatIsHat(const std::string& category) { return category == "store_hats"; }
    static bool CatIsMerch(const std::string& category) { return category == "store_merch"; }

    // Paging ----------------------------------------------------------------------------------------

    // The page order, the page shown, the header and the page turns.
    StorePager pager;
    // Shows the page of that id: the old page slides out, the new one in (from the left with `slideRight`).
    void FlipToPage(const std::string& category, bool slideRight);
    // A turn one page on or back, which clears the previews; the buttons' versions play the tap sound
    // first.
    void GoToNextPage();
    void GoToPreviousPage();
    void NextPageButton();
    void PrevPageButton();
    // Stops the current page's scroll animation when the player drags it.
    void HandleScrollDrag(engine::ScrollRect* /*scroll*/) { pager.HandleScrollDrag(); }
    // Scrolls the current page so that the tile shows.
    void JumpToItem(engine::RectTransform& item, std::optional<engine::Vec2> offset = std::nullopt);
    void SetScrollTween(engine::ScrollRect& scroll, float predicted, float upperLimit, float lowerLimit,
                        engine::Vec2 targetPos)
    {
        pager.SetScrollTween(scroll, predicted, upperLimit, lowerLimit, targetPos);
    }

    // Hat grid --------------------------------------------------------------------------------------

    // The hat lists and the hat page's grid.
    StoreHatGrid hatGrid;
    void SetUpHatGrid(engine::GameObject* parent, const std::vector<std::string>& hatNames,
                      const std::string& gridName)
    {
        hatGrid.SetUpHatGrid(*this, parent, hatNames, gridName);
    }
    void SetUpHatItem(int index, const std::optional<std::string>& previousHat, const std::string& hatName,
                      engine::GameObject* parent)
    {
        hatGrid.SetUpHatItem(*this, index, previousHat, hatName, parent);
    }
    void UpdateItemHat(StoreCanvasItem& item) { StoreHatGrid::UpdateItemHat(*this, item); }

    // Featured panel ----------------------------------------------------------------------------------

    // The panel of offers beside the pages on wide screens.
    StoreFeaturedPanel featured;
    static std::optional<PageInfo> OfferJSONToPanelPage(const nlohmann::ordered_json& node)
    {
        return StoreFeaturedPanel::OfferJSONToPanelPage(node);
    }
    void SetUpFeaturedPanel() { featured.SetUpFeaturedPanel(*this); }
    void RefreshFeaturedPanel() { featured.RefreshFeaturedPanel(); }
    void SidePanelPress(StoreCanvasSidePanel& panel) { StoreFeaturedPanel::SidePanelPress(*this, panel); }

    // Promotional video ---------------------------------------------------------------------------------

    // The overlay with the plush toy's video, opened by the featured panel.
    StorePromoVideo video;
    void ShowVideoAd() { video.ShowVideoAd(); }
    void HideVideoAd() { video.HideVideoAd(); }
    void HandleVideoCloseClick() { video.HandleVideoCloseClick(); }
    bool IsVideoAdShown() const { return video.IsVideoAdShown(); }
    static std::string LoaderTextFor(float progress) { return StorePromoVideo::LoaderTextFor(progress); }

    // Scene references and templates ----------------------------------------------------------------

    engine::Handle<engine::RectTransform> spawnContainer;
    // Template names of an upgrade tile, the shirt tile and a page.
    std::string itemTemplate;
    std::vector<std::shared_ptr<engine::Sprite>> itemBorders;
    std::string merchItemTemplate;
    std::string scrollTemplate;
    engine::Handle<engine::RectTransform> scrollContainer;

    // State -------------------------------------------------------------------------------------------

    bool freeHatUpdated = false;
    bool isWidescreen = false;

private:
    // Sizes a page's content to the tiles it holds, so that it scrolls over all of them.
    static void FitContent(engine::GameObject* page);
};
