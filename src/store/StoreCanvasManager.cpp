#include "store/StoreCanvasManager.h"

#include <cmath>
#include <sstream>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "platform/Device.h"
#include "presentation/SoundManager.h"
#include "run_ui/TutorialProgress.h"
#include "store/StoreCanvasItem.h"
#include "store/StoreFunctions.h"

// The screen's life, refresh, tile taps, swipes and scrolling; the pages themselves are built in
// StoreCanvasManagerPages.cpp.

engine::Handle<StoreCanvasManager> StoreCanvasManager::instance;

void StoreCanvasManager::Awake()
{
    instance = this;
    video.host = this;
    if (!spawnContainer.Get()) {
        spawnContainer = gameObject()->GetComponent<engine::RectTransform>();
    }
    if (!scrollContainer.Get()) {
        scrollContainer = spawnContainer.Get();
    }
    const platform::Device& device = platform::Device::Get();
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
        SaveManager::tutorial_flags.SetValue(
            static_cast<int>(static_cast<unsigned>(SaveManager::tutorial_flags.Value()) | (1u << bit)));
        SaveManager::isFirstDropTutorial = false;
    }
    CoreStart();
    if (engine::Button* left = headerLeft.Get()) {
        headerLeftClick = left->onClick.Add([this] { PrevPageButton(); });
    }
    if (engine::Button* right = headerRight.Get()) {
        headerRightClick = right->onClick.Add([this] { NextPageButton(); });
    }
    SetUpStore();
    UpdateWobzelForStore();
    StartRoutine(GetTimeDownload([this] { UpdateStore(); }));
}

void StoreCanvasManager::Update()
{
    video.UpdateVideoFill();
    video.UpdateVideoLoader();
    HandleSwipe();
}

void StoreCanvasManager::HandleSwipe()
{
    const engine::InputSystem& input = engine::InputSystem::Current();
    if (input.GetTouchDown()) {
        // Every press is taken, so that a release is always measured from its own press. A press made
        // while the input block is on, or one on a control of the video overlay (a tap that closes or buys),
        // is no swipe when it is released.
        startInput = input.TouchPosition();
        swipeCounts = !IsAnyUIBlocked() && !video.PressesVideoControl(startInput);
    }
    if (IsAnyUIBlocked() || !input.GetTouchUp()) {
        return;
    }
    const bool counts = swipeCounts;
    swipeCounts = false;
    const int height = platform::Device::Get().ScreenHeight();
    if (!counts || height <= 0) {
        return;
    }
    const engine::Vec2 move = input.TouchPosition() - startInput;
    const float dx = move.x / static_cast<float>(height);
    const float dy = move.y / static_cast<float>(height);
    if (std::fabs(dx) > std::fabs(dy) && std::fabs(dx) >= swipeThreshold) {
        SoundManager::PlaySound("ui_scroll-1");
        if (dx < 0.0f) {
            GoToNextPage();
        } else {
            GoToPreviousPage();
        }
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
    if (engine::Button* left = headerLeft.Get()) {
        left->onClick.Remove(headerLeftClick);
    }
    if (engine::Button* right = headerRight.Get()) {
        right->onClick.Remove(headerRightClick);
    }
    CoreOnDestroy();
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void StoreCanvasManager::UpdateStore()
{
    ReadHatLists();
    if (EconomyLoader::freeHatEnabled && !freeHatUpdated) {
        if (StoreFunctions* rules = storeFunctions.Get()) {
            rules->StartRoutine(rules->RefreshHatGift());
        }
        freeHatUpdated = true;
    }
    UpdateStorePage();
    UpdateWobzelForStore();
    RefreshFeaturedPanel();
}

void StoreCanvasManager::JumpToCategory(const std::string& category)
{
    const std::optional<int> index = PageIndex(category);
    if (index && *index != curPage) {
        curPage = *index;
        FlipToPage(category, false);
    }
    ResetHatTapped();
    lastFartTapped = "none";
}

void StoreCanvasManager::GoToNextPage()
{
    if (pageOrder.empty()) {
        return;
    }
    curPage = (curPage + 1) % static_cast<int>(pageOrder.size());
    FlipToPage(pageOrder[static_cast<std::size_t>(curPage)], false);
    ResetHatTapped();
    lastFartTapped = "none";
}

void StoreCanvasManager::GoToPreviousPage()
{
    if (pageOrder.empty()) {
        return;
    }
    curPage = curPage - 1 < 0 ? static_cast<int>(pageOrder.size()) - 1 : curPage - 1;
    FlipToPage(pageOrder[static_cast<std::size_t>(curPage)], true);
    ResetHatTapped();
    lastFartTapped = "none";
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
        engine::Log::Info("store item " + item.gameObject()->name() + " is other");
        ResetHatTapped();
        lastFartTapped = "none";
        break;
    }
}

void StoreCanvasManager::HandleScrollDrag(engine::ScrollRect* /*scroll*/)
{
    if (scrollTween.IsActive()) {
        scrollTween.Kill();
    }
}

void StoreCanvasManager::JumpToItem(engine::RectTransform& item, std::optional<engine::Vec2> offset)
{
    engine::ScrollRect* scroll = PageScroll(curPageObj.Get());
    if (!scroll || !scroll->content.Get()) {
        return;
    }
    engine::Vec2 pos = GetSnapToPositionToBringChildIntoView(*scroll, item);
    if (offset) {
        pos = pos + *offset;
    }
    engine::RectTransform* view =
        scroll->viewport.Get() ? scroll->viewport.Get() : gameObject()->GetComponent<engine::RectTransform>();
    const float viewHeight = view ? view->rect().height : 0.0f;
    const float contentHeight = scroll->content.Get()->rect().height;
    const float predicted = contentHeight > 0.0f ? (std::fabs(pos.y) + viewHeight) / contentHeight : 0.0f;
    std::ostringstream line;
    line << "(" << pos.x << ", " << pos.y << "), " << predicted;
    engine::Log::Info(line.str());
    scroll->StopMovement();
    SetScrollTween(*scroll, predicted, 1.01f, -0.01f, pos);
}

void StoreCanvasManager::SetScrollTween(engine::ScrollRect& scroll, float predicted, float upperLimit,
                                        float lowerLimit, engine::Vec2 targetPos)
{
    scrollTween.Kill();
    engine::ScrollRect* view = &scroll;
    auto toLimit = [this, view](float limit) {
        return engine::Tweens::To<engine::ScrollRect, float>(
                   view, [view] { return view->verticalNormalizedPosition(); },
                   [view](const float& value) { view->SetVerticalNormalizedPosition(value); }, limit, 0.5f)
            .SetEase(engine::Ease::OutCubic)
            .OnComplete([this, view, limit] {
                scrollTween = engine::Tween();
                view->StopMovement();
                view->SetVerticalNormalizedPosition(limit);
            });
    };
    if (predicted >= upperLimit) {
        scrollTween = toLimit(upperLimit);
    } else if (predicted <= lowerLimit) {
        scrollTween = toLimit(lowerLimit);
    } else if (engine::RectTransform* content = scroll.content.Get()) {
        scrollTween = engine::Tweens::MoveLocalY(content->transform(), targetPos.y, 0.5f)
                          .SetEase(engine::Ease::OutCubic)
                          .OnComplete([this] { scrollTween = engine::Tween(); });
    }
}
