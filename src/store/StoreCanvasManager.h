#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "store/PageInfo.h"
#include "store/StoreCanvasCore.h"
#include "store/StoreFeaturedPanel.h"
#include "store/StorePromoVideo.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
class Transform;
} // namespace engine

class StoreCanvasItem;
class StoreCanvasSidePanel;

// The store screen of the "Store" scene: one page of the catalogue at a time, each a vertical scroll view of
// tiles built when it is shown, a header with the page title, arrows and one dot per page, page turns by the
// arrows or a horizontal swipe, the hat grid and the shirt tile, and the refresh of every tile after each
// change. Wide screens add the featured panel of offers beside the pages; its plush page opens the overlay
// that plays the plush toy's promotional video. Tiles, pages, the hat grid holder and the panel come from
// the templates named in its fields.
class StoreCanvasManager : public StoreCanvasCore {
public:
    // The store screen of the current scene; none once it is gone.
    static engine::Handle<StoreCanvasManager> instance;
    // The least horizontal swipe that turns a page, as a share of the screen height.
    static constexpr float swipeThreshold = 0.1f;
    // Object name of the hat grid holder.
    static constexpr const char* gridAllHatName = "all";
    // The page turn's move, in canvas units, and its length in seconds.
    static constexpr float pageSlide = 200.0f;
    static constexpr float pageTurnSeconds = 0.25f;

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
    void SetUpHatGrid(engine::GameObject* parent, const std::vector<std::string>& hatNames,
                      const std::string& gridName);
    void SetUpHatItem(int index, const std::optional<std::string>& previousHat, const std::string& hatName,
                      engine::GameObject* parent);
    // Refreshes every tile of a page (none: the current page) from the saved state and the previews.
    void UpdateStorePage(engine::GameObject* page = nullptr);
    void UpdateItemHat(StoreCanvasItem& item);
    // Shows the page of that id: the old page slides out, the new one in (from the left with `slideRight`).
    void FlipToPage(const std::string& category, bool slideRight);
    void GoToNextPage();
    void GoToPreviousPage();
    void NextPageButton();
    void PrevPageButton();
    // A tile tap, routed by the tile's kind.
    void ItemButtonPress(StoreCanvasCoreItem& item);
    // Stops the current page's scroll animation when the player drags it.
    void HandleScrollDrag(engine::ScrollRect* scroll);
    // Scrolls the current page so that the tile shows.
    void JumpToItem(engine::RectTransform& item, std::optional<engine::Vec2> offset = std::nullopt);
    void SetScrollTween(engine::ScrollRect& scroll, float predicted, float upperLimit, float lowerLimit,
                        engine::Vec2 targetPos);
    static bool CatIsHat(const std::string& category) { return category == "store_hats"; }
    static bool CatIsMerch(const std::string& category) { return category == "store_merch"; }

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
    // Template names of an upgrade tile, a hat tile, the shirt tile, a page and the hat grid holder.
    std::string itemTemplate;
    std::vector<std::shared_ptr<engine::Sprite>> itemBorders;
    std::string hatItemTemplate;
    std::string merchItemTemplate;
    std::string scrollTemplate;
    engine::Handle<engine::RectTransform> scrollContainer;
    engine::Handle<engine::RectTransform> scrollPosTarget;
    std::string scrollHatHolderTemplate;
    engine::Handle<engine::Text> headerText;
    engine::Handle<engine::RectTransform> headerDots;
    // Template of one page dot (kept hidden), and the dot sprites: the current page's, then the others'.
    engine::Handle<engine::Image> dotTemplate;
    std::vector<std::shared_ptr<engine::Sprite>> dotsOnOff;
    engine::Handle<engine::Button> headerLeft;
    engine::Handle<engine::Button> headerRight;

    // State -------------------------------------------------------------------------------------------

    std::vector<std::string> pageOrder;
    int curPage = 0;
    engine::Handle<engine::GameObject> curPageObj;
    engine::Handle<engine::GameObject> lastPageObj;
    bool freeHatUpdated = false;
    std::vector<engine::Handle<engine::Image>> headerDotObj;
    std::vector<std::string> hats;
    std::vector<std::string> ownedHats;
    std::vector<std::string> unownedHats;
    engine::Tween scrollTween;
    bool isWidescreen = false;
    engine::Vec2 startInput;
    // The touch that went down at startInput turns a page when it is released as a swipe.
    bool swipeCounts = false;

private:
    // Every frame: a horizontal swipe of the primary touch turns the page (not while the input is blocked;
    // the video overlay does not stop it).
    void HandleSwipe();
    void ReadHatLists();
    // The index of a page id in the page order; none when it is not there.
    std::optional<int> PageIndex(const std::string& category) const;
    void UpdateDots(const std::string& category);
    // Sizes a page's content to the tiles it holds, so that it scrolls over all of them.
    static void FitContent(engine::GameObject* page);
    static engine::ScrollRect* PageScroll(engine::GameObject* page);
    int headerLeftClick = 0;
    int headerRightClick = 0;
};
