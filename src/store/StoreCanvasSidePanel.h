#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "store/PageEntry.h"
#include "store/PageInfo.h"
#include "store/StoreCanvasCoreItem.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
} // namespace engine

// The featured panel of wide store screens: one page of special offers at a time (icon, title, text and a
// buy or go button), turning to the next page by itself every few seconds, with arrows and one dot per page
// to turn by hand. A turn slides the old page out on copies of its elements while the new one slides in;
// the shown page then wiggles its icon. An offer page is bought like a tile; the other pages open a web
// shop page, a scene or the promotional video. Pages are only removed (once bought), never added after the
// store's set-up; when the last one goes the panel hides itself.
class StoreCanvasSidePanel : public StoreCanvasCoreItem {
public:
    // Idle animation and slide timing (seconds), scales and eases.
    static constexpr float scaleBGOld = 0.5f;
    static constexpr float scaleBGAmount = 0.55f;
    static constexpr float scaleBGTime = 0.5f;
    static constexpr engine::Ease scaleBGEase = engine::Ease::InOutSine;
    static constexpr float scaleIconOld = 1.0f;
    static constexpr float rotateAmount = 5.0f;
    static constexpr float rotateTime = 0.075f;
    static constexpr int rotateLoops = 2;
    static constexpr engine::Ease rotateEase = engine::Ease::InOutSine;
    static constexpr float shirtScaleAmount = 1.8f;
    static constexpr float shirtScaleTime = 0.5f;
    static constexpr float shirtScalePreWait = 0.25f;
    static constexpr float shirtScaleWait = 0.25f;
    static constexpr engine::Ease scaleEase = engine::Ease::InOutBack;
    static constexpr float tweenTime = 0.5f;
    static constexpr engine::Ease tweenInEase = engine::Ease::OutBack;
    static constexpr engine::Ease tweenOutEase = engine::Ease::InBack;
    static constexpr float tweenPageDelay = 0.5f;
    static constexpr float tweenTextDelay = 0.0f;
    static constexpr float tweenIconDelay = 0.05f;
    static constexpr float tweenBGDelay = 0.1f;
    // The plush toy's icon, which is shown larger and without its background.
    static constexpr const char* plushIconName = "Plush-Icon";
    // The web shop's page of the plush toy, after the shop host.
    static constexpr const char* plushShopPath = "/collections/wobzel-wear/products/wobzel-plush-toy";

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void SetHeader(const std::string& text);
    void SetBuyText(const std::string& text);
    // Shows or hides the dots and both arrows.
    void SetScrollerActive(bool state);
    // Appends a page from an entry of the featured list (its type and icon name are not kept).
    void AddItemPage(std::shared_ptr<engine::Sprite> newIcon, const PageInfo& pageInfo);
    void AddItemPage(std::shared_ptr<engine::Sprite> newIcon, const std::string& newTitle,
                     const std::string& newDesc, const std::optional<std::string>& newCost,
                     const std::string& newID, int newStars, StoreCanvasCore::ItemType newType);
    void SetDotTemplate(engine::Image* newTemplate, std::vector<std::shared_ptr<engine::Sprite>> newSprites);
    // A new dot list of `dotCount` dots (0: one per page) under the dot holder.
    void SetUpDots(int dotCount);
    void UpdateDots();
    // Shows page `which` and makes it current; nothing without such a page.
    void DisplayPage(int which);
    void RefreshItem();
    // Turn with a slide; nothing without pages.
    void NextItem();
    void PrevItem();
    // The arrows: the tap sound, the after-interaction countdown, then the turn.
    void NextItemInteract();
    void PrevItemInteract();
    // Kept: an operation callers may use, though nothing calls it yet.
    void ResetInteractTime();
    void RemoveCurrentPage();
    void RemovePageByID(const std::string& findID);
    void RemovePageByIndex(int index);
    // Drops the pages whose item is owned now; tiered offers move on to their next tier.
    void RemoveAllPurchasedItems();
    void IdleAnimateItem();
    // The current page's id, kind and record (empty values without pages).
    std::string GetCurrentItemID() const;
    StoreCanvasCore::ItemType GetCurrentItemType() const;
    StoreData GetCurrentItemData() const;
    // Each opens what the current page points at when it is of its kind and allowed, and returns true;
    // otherwise logs and returns false.
    bool OpenCurrentWebPage();
    bool OpenCurrentScene();
    bool OpenCurrentVideo();
    // Copies the visible page onto the copy elements.
    void CopyMatchCurrentItem();
    // Slides the copies out and the live page in: to the left with `goLeft`, else to the right.
    void DoSlide(bool goLeft);
    int PageCount() const { return pageData ? static_cast<int>(pageData->size()) : 0; }

    // Scene parts ------------------------------------------------------------------------------------

    engine::Handle<engine::Image> starTripleImg;
    engine::Handle<engine::Text> headerText;
    engine::Handle<engine::Text> buyText;
    engine::Handle<engine::Image> iconBG;
    engine::Handle<engine::GameObject> dotBG;
    engine::Handle<engine::Transform> dotHolder;
    engine::Handle<engine::Button> leftButton;
    engine::Handle<engine::Button> rightButton;
    engine::Handle<engine::Image> dotTemplate;
    // [0] the current page's dot, [1] the others.
    std::vector<std::shared_ptr<engine::Sprite>> dotsOnOff;
    // Local x of the centre, the left and the right position of a slide.
    engine::Handle<engine::Transform> targetX;
    engine::Handle<engine::Transform> destLX;
    engine::Handle<engine::Transform> destRX;
    // A copy of the visible page used while sliding.
    engine::Handle<engine::Image> copyBG;
    engine::Handle<engine::Image> copyIcon;
    engine::Handle<engine::Text> copyTitle;
    engine::Handle<engine::Text> copyDesc;
    // The sprite named plushIconName (sprites carry no names), given by the store.
    std::shared_ptr<engine::Sprite> plushIcon;

    // State -------------------------------------------------------------------------------------------

    int curPanelItem = 0;
    // The dots, one per page; none until SetUpDots.
    std::optional<std::vector<engine::Handle<engine::Image>>> headerDotObj;
    // The pages in display order; none until the first AddItemPage.
    std::optional<std::vector<PageEntry>> pageData;
    engine::Sequence iconSeq;
    engine::Sequence iconBGSeq;
    // A slide or the icon's idle animation runs; the automatic turn waits meanwhile.
    bool isAnimating = false;
    float timeToNextPage = 0.0f;
    float idlePageTime = 5.0f;
    float interactedPageTime = 20.0f;

private:
    // The page is a web page: a page of another kind whose id is an address.
    bool IsWebPage(const PageEntry& entry) const;
    bool IsPlushIcon(const std::shared_ptr<engine::Sprite>& sprite) const
    {
        return sprite && sprite == plushIcon;
    }
    // The eight elements of a slide: the live ones (background, icon, title, text), then their copies.
    std::vector<engine::Transform*> SlideElements() const;
    // Hides the panel once it has no page left; its countdown stops with it.
    void HideWhenEmpty();
    int leftClick = 0;
    int rightClick = 0;
};
