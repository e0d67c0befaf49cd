/*
 * Keeps a list of pages and a parallel list of dots, with curPanelItem as the index into both.
 * AddItemPage fills the list, SetUpDots then makes the dots, and DisplayPage writes one page into
 * the live elements and moves the index. DisplayPage leaves the dots alone, so the methods that
 * change the page follow it with UpdateDots. Removals erase the page and its dot together and then
 * correct the index. The OpenCurrent methods read the current page's id, check it against what may
 * be opened, and only then record the event and act.
 */
#include "store/StoreCanvasSidePanel.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "core/AnalyticsAdjust.h"
#include "core/EconomyLoader.h"
#include "core/LoadingController.h"
#include "core/ManagerUtilities.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/FirebaseManager.h"
#include "platform/UrlOpener.h"
#include "presentation/Localizer.h"
#include "store/StoreCanvasManager.h"
#include "store/StoreFunctions.h"

// The panel's pages, dots, page look, removals and what a tap on a page opens; the turning, the slide and
// the idle animation are in StoreCanvasSidePanelMotion.cpp.

namespace {

// The scenes a featured page may open; any other name (a test scene, the loader's own) is refused.
constexpr std::array<std::string_view, 5> OpenableScenes = {"Title", "Game", "Theatre", "Achievements",
                                                            "Airstrike"};
constexpr std::string_view ScenePrefix = "scene://";
constexpr std::string_view VideoPrefix = "video://";
// The plush toy's promotional video.
constexpr std::string_view PlushVideo = "Plush";
// The fade of a scene opened from the panel.
constexpr float SceneFadeSeconds = 0.25f;

// The text of tier `tier`; the plain text when the record has none for it.
const std::string& TierText(const std::vector<std::string>& texts, int tier, const std::string& plain)
{
    // Tiers count from 0: with two texts, tier 1 gives the second, while tier 2 or -1 gives the
    // plain text. The result refers to an argument, so the record it came from must outlive its
    // use.
    if (tier >= 0 && static_cast<std::size_t>(tier) < texts.size()) {
        return texts[static_cast<std::size_t>(tier)];
    }
    return plain;
}

std::string Localized(const std::string& key)
{
    return Localizer::GetLocalizedString(key, -1);
}

} // namespace

void StoreCanvasSidePanel::Start()
{
    // The second arguments are the fallbacks, 5 s for a page that turns by itself and 20 s after
    // an arrow was tapped.
    idlePageTime = static_cast<float>(FirebaseManager::GetRemoteNumber("featured_idle_time", 5.0));
    interactedPageTime =
        static_cast<float>(FirebaseManager::GetRemoteNumber("featured_idle_interact_time", 20.0));
    if (engine::Button* left = leftButton.Get()) {
        // The handler captures this, so its id is kept for OnDestroy to take it off again; the
        // button may outlive the panel.
        leftClick = left->onClick.Add([this] { PrevItemInteract(); });
    }
    if (engine::Button* right = rightButton.Get()) {
        rightClick = right->onClick.Add([this] { NextItemInteract(); });
    }
    timeToNextPage = idlePageTime;
}

void StoreCanvasSidePanel::OnDestroy()
{
    if (engine::Button* left = leftButton.Get()) {
        left->onClick.Remove(leftClick);
    }
    if (engine::Button* right = rightButton.Get()) {
        right->onClick.Remove(rightClick);
    }
    iconSeq.Kill();
    iconBGSeq.Kill();
}

void StoreCanvasSidePanel::SetHeader(const std::string& text)
{
    if (engine::Text* header = headerText.Get()) {
        header->SetText(text);
    }
}

void StoreCanvasSidePanel::SetBuyText(const std::string& text)
{
    if (engine::Text* buy = buyText.Get()) {
        buy->SetText(text);
    }
}

void StoreCanvasSidePanel::SetScrollerActive(bool state)
{
    if (engine::GameObject* background = dotBG.Get()) {
        background->SetActive(state);
    }
    if (engine::Transform* holder = dotHolder.Get()) {
        holder->gameObject()->SetActive(state);
    }
    for (engine::Button* arrow : {leftButton.Get(), rightButton.Get()}) {
        if (arrow) {
            arrow->gameObject()->SetActive(state);
        }
    }
}

void StoreCanvasSidePanel::AddItemPage(std::shared_ptr<engine::Sprite> newIcon, const PageInfo& pageInfo)
{
    // The entry's itemType is passed on too; IsWebPage and RemoveAllPurchasedItems decide by it
    // later.
    AddItemPage(std::move(newIcon), pageInfo.title, pageInfo.description, pageInfo.cost, pageInfo.itemID,
                pageInfo.costStars, pageInfo.itemType);
}

void StoreCanvasSidePanel::AddItemPage(std::shared_ptr<engine::Sprite> newIcon, const std::string& newTitle,
                                       const std::string& newDesc, const std::optional<std::string>& newCost,
                                       const std::string& newID, int newStars,
                                       StoreCanvasCore::ItemType newType)
{
    if (!pageData) {
        pageData.emplace();
    }
    // The store record is looked up once, here, and kept with the page. GetCurrentItemData returns
    // this stored record; only RemoveAllPurchasedItems renews it, and only for tiered items.
    pageData->push_back(PageEntry{std::move(newIcon), newTitle, newDesc, newCost, newStars, newID, newType,
                                  StoreFunctions::GetStoreData(newID)});
}

void StoreCanvasSidePanel::SetDotTemplate(engine::Image* newTemplate,
                                          std::vector<std::shared_ptr<engine::Sprite>> newSprites)
{
    dotTemplate = newTemplate;
    dotsOnOff = std::move(newSprites);
}

void StoreCanvasSidePanel::SetUpDots(int dotCount)
{
    // With three pages, 0 gives three dots, 5 gives five and -2 gives none.
    const int count = dotCount == 0 ? PageCount() : std::max(dotCount, 0);
    engine::Engine& eng = engine::Engine::Current();
    if (headerDotObj) {
        // The old dots are scene objects of their own, so they must be destroyed before the list
        // of handles is replaced; dropping the handles alone would leave them on screen.
        for (const engine::Handle<engine::Image>& old : *headerDotObj) {
            if (engine::Image* dot = old.Get()) {
                eng.Destroy(dot->gameObject());
            }
        }
    }
    // From here the list exists even if the template or the holder is missing; it is then empty,
    // and UpdateDots has nothing to paint.
    headerDotObj.emplace();
    engine::Image* model = dotTemplate.Get();
    engine::Transform* holder = dotHolder.Get();
    if (model && holder) {
        engine::InstantiateOptions options;
        options.parent = holder->gameObject();
        for (int i = 0; i < count; ++i) {
            engine::GameObject* copy = eng.Instantiate(*model->gameObject(), options);
            if (!copy) {
                continue;
            }
            copy->transform()->SetLocalPosition({});
            copy->transform()->SetLocalRotation({});
            // Makes the copy visible even when the template itself is kept hidden.
            copy->SetActive(true);
            headerDotObj->emplace_back(copy->GetComponent<engine::Image>());
        }
    }
    UpdateDots();
}

void StoreCanvasSidePanel::UpdateDots()
{
    // Both sprites are read below, so a shorter list leaves the dots as they are.
    if (!headerDotObj || dotsOnOff.size() < 2) {
        return;
    }
    for (std::size_t i = 0; i < headerDotObj->size(); ++i) {
        if (engine::Image* dot = (*headerDotObj)[i].Get()) {
            dot->SetSprite(static_cast<int>(i) == curPanelItem ? dotsOnOff[0] : dotsOnOff[1]);
        }
    }
}

// Chooses one of three price looks, then sets the icon's frame. A bad index changes nothing,
// curPanelItem included, which lets callers pass 0 or the current index even when the list is
// empty.
void StoreCanvasSidePanel::DisplayPage(int which)
{
    if (which < 0 || which >= PageCount()) {
        return;
    }
    const PageEntry& entry = (*pageData)[static_cast<std::size_t>(which)];
    SetIcon(entry.icon);
    SetTitle(entry.title);
    SetDescription(entry.description);
    const bool noPriceText = !entry.costString || entry.costString->empty();
    // A star cost of -1 is not enough for a go page; the cost text must also be exactly "generic".
    // A cost of -1 with any other text falls through to the last branch and is shown as a text
    // price.
    if (entry.costStars == -1 && entry.costString == std::optional<std::string>("generic")) {
        // A go page: no price.
        SetBuyText(Localized("button_go"));
        SetCostStars(-1);
        SetCostString("");
        SetStarIcon(false);
        if (engine::Image* triple = starTripleImg.Get()) {
            triple->gameObject()->SetActive(true);
        }
    } else if (entry.costStars >= 0 && noPriceText) {
        SetBuyText(Localized("button_buy"));
        SetCostStars(entry.costStars);
        SetStarIcon(true);
        if (engine::Image* triple = starTripleImg.Get()) {
            triple->gameObject()->SetActive(false);
        }
    } else {
        SetBuyText(Localized("button_buy"));
        // The text can still be absent here, when the star cost is negative, and then an empty
        // price is shown.
        SetCostString(entry.costString.value_or(""));
        SetStarIcon(false);
        if (engine::Image* triple = starTripleImg.Get()) {
            triple->gameObject()->SetActive(false);
        }
    }
    curPanelItem = which;
    // Both looks are written out in full on each call, because the same icon element serves all
    // pages and would otherwise keep the size and place of the page before.
    const bool plush = IsPlushIcon(entry.icon);
    if (engine::Image* background = iconBG.Get()) {
        background->gameObject()->SetActive(!plush);
    }
    if (engine::Image* picture = icon.Get()) {
        if (engine::RectTransform* rect = picture->rectTransform()) {
            rect->SetAnchoredPosition(plush ? engine::Vec2{-16.0f, -21.0f} : engine::Vec2{5.0f, 40.0f});
            rect->SetSizeDelta(plush ? engine::Vec2{512.0f, 512.0f} : engine::Vec2{260.0f, 260.0f});
        }
    }
}

void StoreCanvasSidePanel::RefreshItem()
{
    DisplayPage(curPanelItem);
    UpdateDots();
}

void StoreCanvasSidePanel::ResetInteractTime()
{
    timeToNextPage = interactedPageTime;
}

void StoreCanvasSidePanel::RemovePageByIndex(int index)
{
    if (index < 0 || index >= PageCount()) {
        return;
    }
    // The current page needs another page shown in its place, so it takes its own path, which
    // returns to the first page.
    if (index == curPanelItem) {
        RemoveCurrentPage();
        return;
    }
    pageData->erase(pageData->begin() + index);
    // The dots are fewer than the pages when SetUpDots was given a smaller count or never ran, so
    // the index is checked against this list separately.
    if (headerDotObj && static_cast<std::size_t>(index) < headerDotObj->size()) {
        if (engine::Image* dot = (*headerDotObj)[static_cast<std::size_t>(index)].Get()) {
            engine::Engine::Current().Destroy(dot->gameObject());
        }
        headerDotObj->erase(headerDotObj->begin() + index);
    }
    // Pages behind the removed one move down by one, and the index follows its page: with A, B, C,
    // D and C shown at 2, removing A leaves C at 1. Removing D changes nothing.
    if (index < curPanelItem && curPanelItem > 0) {
        --curPanelItem;
    }
    DisplayPage(curPanelItem);
    UpdateDots();
}

void StoreCanvasSidePanel::RemoveCurrentPage()
{
    if (curPanelItem < 0 || curPanelItem >= PageCount()) {
        return;
    }
    // Taken before curPanelItem changes, so the page and its dot are erased at the same place.
    const auto at = static_cast<std::size_t>(curPanelItem);
    pageData->erase(pageData->begin() + curPanelItem);
    if (headerDotObj && at < headerDotObj->size()) {
        if (engine::Image* dot = (*headerDotObj)[at].Get()) {
            engine::Engine::Current().Destroy(dot->gameObject());
        }
        headerDotObj->erase(headerDotObj->begin() + curPanelItem);
    }
    curPanelItem = 0;
    // Does nothing if that was the last page; HideWhenEmpty then closes the panel.
    DisplayPage(0);
    UpdateDots();
    HideWhenEmpty();
}

// Clears isAnimating by hand, because the icon sequence whose completion normally clears it is
// killed here as well.
void StoreCanvasSidePanel::HideWhenEmpty()
{
    if (PageCount() > 0) {
        return;
    }
    // Nothing is left to offer: the panel goes, and its countdown and animations with it.
    isAnimating = false;
    iconSeq.Kill();
    iconBGSeq.Kill();
    if (engine::GameObject* object = gameObject()) {
        object->SetActive(false);
    }
}

void StoreCanvasSidePanel::RemovePageByID(const std::string& findID)
{
    for (int i = 0; i < PageCount(); ++i) {
        if ((*pageData)[static_cast<std::size_t>(i)].id == findID) {
            // Only the first match goes. The loop must end here, since the removal shifts the
            // pages it is walking over.
            RemovePageByIndex(i);
            return;
        }
    }
}

// Works in two passes: the first collects the owned ids and updates tiered offers in place, the
// second removes. Erasing during the first would invalidate the iterator of the loop over
// pageData. A page whose id occurs twice is collected twice, so both copies go.
void StoreCanvasSidePanel::RemoveAllPurchasedItems()
{
    if (!pageData) {
        return;
    }
    std::vector<std::string> removals;
    for (PageEntry& entry : *pageData) {
        const bool owned =
            StoreFunctions::GetPurchased(entry.id) ||
            (entry.type == StoreCanvasCore::ItemType::ITEM_HAT && StoreFunctions::GetHatPurchased(entry.id));
        if (owned) {
            removals.push_back(entry.id);
        } else if (StoreFunctions::StoreItemIsTiered(entry.id)) {
            // The tier is read anew, and the title, text, cost and record are replaced together so
            // that the page describes a single tier.
            const int tier = StoreFunctions::GetCurrentTier(entry.id);
            const StoreData record = StoreFunctions::GetStoreData(entry.id);
            entry.title = TierText(record.TitleTier, tier, record.Title);
            entry.description = TierText(record.BodyTier, tier, record.Body);
            entry.costStars = StoreFunctions::GetStoreDataCost(record);
            // An empty text makes DisplayPage show the star cost; an old price text would win over
            // it.
            entry.costString = std::string();
            entry.data = record;
        }
    }
    for (const std::string& id : removals) {
        RemovePageByID(id);
    }
    // Needed even if nothing was removed, because the shown page may be a tiered one whose texts
    // have just changed.
    DisplayPage(curPanelItem);
    UpdateDots();
}

std::string StoreCanvasSidePanel::GetCurrentItemID() const
{
    // PageCount is 0 while pageData is unset, so this test also guards the dereference below. The
    // two getters that follow rely on the same test.
    if (curPanelItem < 0 || curPanelItem >= PageCount()) {
        return std::string();
    }
    return (*pageData)[static_cast<std::size_t>(curPanelItem)].id;
}

StoreCanvasCore::ItemType StoreCanvasSidePanel::GetCurrentItemType() const
{
    if (curPanelItem < 0 || curPanelItem >= PageCount()) {
        // This is also the type of real pages, so the type alone does not tell a caller that the
        // list is empty.
        return StoreCanvasCore::ItemType::ITEM_OTHER;
    }
    return (*pageData)[static_cast<std::size_t>(curPanelItem)].type;
}

StoreData StoreCanvasSidePanel::GetCurrentItemData() const
{
    if (curPanelItem < 0 || curPanelItem >= PageCount()) {
        return StoreData();
    }
    return (*pageData)[static_cast<std::size_t>(curPanelItem)].data;
}

bool StoreCanvasSidePanel::IsWebPage(const PageEntry& entry) const
{
    // Both tests are needed: the type separates these pages from offers, and the id separates web
    // addresses from scenes and videos. IdleAnimateItem uses the answer to give such pages the
    // growing icon.
    return entry.type == StoreCanvasCore::ItemType::ITEM_OTHER && ManagerUtilities::IsURL(entry.id);
}

bool StoreCanvasSidePanel::OpenCurrentWebPage()
{
    const std::string id = GetCurrentItemID();
    // Remote data names the page: only the shop's own https pages open.
    if (!ManagerUtilities::IsURL(id) || !StoreFunctions::IsShopPage(id)) {
        engine::Log::Info("item ID given (" + id + ") not recognized as URL");
        return false;
    }
    // The comparison is exact, so an id with anything added after the path is not counted as the
    // plush page.
    if (id == StoreFunctions::ShopHost() + plushShopPath) {
        AnalyticsAdjust::LogEvent("wobzel_plush_featured_clicked_website");
    }
    EconomyLoader::TrackEvent("storeOpenMerchWeb");
    platform::UrlOpener::Get().Open(id);
    return true;
}

bool StoreCanvasSidePanel::OpenCurrentScene()
{
    const std::string id = GetCurrentItemID();
    const std::string scene = ManagerUtilities::IsScene(id) ? id.substr(ScenePrefix.size()) : std::string();
    // One lookup refuses both cases: an id that is no scene address became an empty name above,
    // and a scene outside the list is not found either. Names are matched with their case.
    if (std::find(OpenableScenes.begin(), OpenableScenes.end(), scene) == OpenableScenes.end()) {
        engine::Log::Info("item ID given (" + id + ") not recognized as a Scene");
        return false;
    }
    EconomyLoader::TrackEvent("storeOpenMerchScene");
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoad(scene, SceneFadeSeconds, 1.0f, 0.0f);
    } else {
        engine::Log::Warning("featured panel: no scene loader");
    }
    // True tells that the page names a permitted scene, whether or not a loader was there to start
    // it.
    return true;
}

bool StoreCanvasSidePanel::OpenCurrentVideo()
{
    const std::string id = GetCurrentItemID();
    if (!ManagerUtilities::IsVideo(id)) {
        engine::Log::Info("item ID given (" + id + ") not recognized as a Video");
        return false;
    }
    EconomyLoader::TrackEvent("storeOpenMerchVideo");
    // ShowVideoAd takes no name, so the name is compared here; a further video needs its own
    // branch.
    if (id.substr(VideoPrefix.size()) == PlushVideo) {
        AnalyticsAdjust::LogEvent("wobzel_plush_featured_clicked_video");
        if (StoreCanvasManager* store = StoreCanvasManager::instance.Get()) {
            store->ShowVideoAd();
        }
    }
    return true;
}
