/*
 * Runs the store screen from waking to destruction and turns input into page changes. Start wires
 * the arrows, builds the store and then starts the time download, whose callback refreshes
 * everything through UpdateStore. Swipes and arrow buttons end in GoToNextPage or
 * GoToPreviousPage, which ask the pager for a page id and hand it to FlipToPage. Page turns also
 * clear the hat and fart previews, state that the page refresh reads when it chooses what a tile
 * shows.
 */
#include "store/StoreCanvasManager.h"

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "platform/Device.h"
#include "run_ui/TutorialProgress.h"
#include "store/StoreCanvasItem.h"
#include "store/StoreFunctions.h"

// The screen's life, refresh, tile taps and the page turns it asks its pager for; the pages themselves are
// built in StoreCanvasManagerPages.cpp.

engine::Handle<StoreCanvasManager> StoreCanvasManager::instance;

void StoreCanvasManager::Awake()
{
    instance = this;
    video.host = this;
    // The order of these two fallbacks matters: the scroll container may borrow the spawn
    // container, which has to be settled first.
    if (!spawnContainer.Get()) {
        spawnContainer = gameObject()->GetComponent<engine::RectTransform>();
    }
    if (!scrollContainer.Get()) {
        scrollContainer = spawnContainer.Get();
    }
    const platform::Device& device = platform::Device::Get();
    // The height test comes first to avoid a division by zero. 2400 by 1080 gives 2.22 and is
    // wide; 1920 by 1080 gives 1.78 and is not.
    isWidescreen =
        device.ScreenHeight() > 0 &&
        static_cast<float>(device.ScreenWidth()) / static_cast<float>(device.ScreenHeight()) >= 1.8f;
    engine::Log::Info(std::string("widescreen panel ") + (isWidescreen ? "True" : "False"));
    CoreAwake();
}

void StoreCanvasManager::OnEnable()
{
    video.HookVideoButtons();
    CoreOnEnable();
}

void StoreCanvasManager::Start()
{
    video.HideVideoAd();
    if (SaveManager::isFirstDropTutorial && !TutorialProgress::HasClearedTutorial("tutorial16")) {
        const int bit = TutorialProgress::TutorialTypeToInt(std::string("tutorial16"));
        // Sets one bit and keeps the others: flags of 5 with bit 3 become 13. The work is done
        // unsigned so that the shift can reach the top bit.
        SaveManager::tutorial_flags.SetValue(
            static_cast<int>(static_cast<unsigned>(SaveManager::tutorial_flags.Value()) | (1u << bit)));
        SaveManager::isFirstDropTutorial = false;
    }
    CoreStart();
    pager.AttachArrows([this] { PrevPageButton(); }, [this] { NextPageButton(); });
    SetUpStore();
    UpdateWobzelForStore();
    StartRoutine(GetTimeDownload([this] { UpdateStore(); }));
}

void StoreCanvasManager::Update()
{
    video.UpdateVideoFill();
    video.UpdateVideoLoader();
    // The video overlay does not stop a swipe, but a press on one of its controls is none.
    const StorePager::Swipe swipe = pager.ReadSwipe(
        IsAnyUIBlocked(), [this](engine::Vec2 press) { return video.PressesVideoControl(press); });
    if (swipe == StorePager::Swipe::Next) {
        GoToNextPage();
    } else if (swipe == StorePager::Swipe::Previous) {
        GoToPreviousPage();
    }
}

void StoreCanvasManager::LateUpdate()
{
    HandleInitCatJump(engine::Time::deltaTime());
}

void StoreCanvasManager::OnDisable()
{
    video.UnhookVideoButtons();
    CoreOnDisable();
}

void StoreCanvasManager::OnDestroy()
{
    pager.DetachArrows();
    CoreOnDestroy();
    // If another screen has already put itself into instance during its Awake, that newer
    // reference is left in place.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void StoreCanvasManager::UpdateStore()
{
    hatGrid.ReadHatLists(storeFunctions.Get());
    if (EconomyLoader::freeHatEnabled && !freeHatUpdated) {
        if (StoreFunctions* rules = storeFunctions.Get()) {
            rules->StartRoutine(rules->RefreshHatGift());
        }
        // Keeps later calls from starting the gift refresh again, since UpdateStore can run many
        // times in the screen's life.
        freeHatUpdated = true;
    }
    UpdateStorePage();
    UpdateWobzelForStore();
    RefreshFeaturedPanel();
}

void StoreCanvasManager::JumpToCategory(const std::string& category)
{
    const std::optional<int> index = pager.PageIndex(category);
    // An unknown category or the page already shown turns nothing, but the previews below are
    // cleared all the same.
    if (index && *index != pager.curPage) {
        pager.curPage = *index;
        FlipToPage(category, false);
    }
    ResetHatTapped();
    lastFartTapped = "none";
}

void StoreCanvasManager::FlipToPage(const std::string& category, bool slideRight)
{
    // The new page is built and refreshed while the arguments are evaluated, before the pager
    // begins the turn. Until then the pager's current page object is not the new page.
    pager.TurnTo(category, SetUpStorePage(category), slideRight);
}

void StoreCanvasManager::GoToNextPage()
{
    // When the pager has no page to step to, nothing happens and the previews stay as they are.
    if (const std::optional<std::string> next = pager.StepNext()) {
        FlipToPage(*next, false);
        ResetHatTapped();
        lastFartTapped = "none";
    }
}

void StoreCanvasManager::GoToPreviousPage()
{
    if (const std::optional<std::string> previous = pager.StepPrevious()) {
        FlipToPage(*previous, true);
        ResetHatTapped();
        lastFartTapped = "none";
    }
}

void StoreCanvasManager::NextPageButton()
{
    StoreFunctions::PlaySFXTap();
    GoToNextPage();
}

void StoreCanvasManager::PrevPageButton()
{
    StoreFunctions::PlaySFXTap();
    GoToPreviousPage();
}

void StoreCanvasManager::ItemButtonPress(StoreCanvasCoreItem& item)
{
    StoreFunctions::PlaySFXTap();
    switch (item.itemType) {
    case ItemType::ITEM_HAT:
        HatButtonPress(item);
        break;
    case ItemType::ITEM_UPGRADE:
        UpgradeButtonPress(item);
        break;
    case ItemType::ITEM_OTHER:
        // Tiles of this kind have no press handler of their own; the tap only ends a running
        // preview.
        engine::Log::Info("store item " + item.gameObject()->name() + " is other");
        ResetHatTapped();
        lastFartTapped = "none";
        break;
    }
}

void StoreCanvasManager::JumpToItem(engine::RectTransform& item, std::optional<engine::Vec2> offset)
{
    pager.JumpToItem(item, offset, gameObject()->GetComponent<engine::RectTransform>());
}
