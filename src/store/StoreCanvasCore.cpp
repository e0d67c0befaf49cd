/*
 * Runs the parts of a store screen that stay the same however the catalogue is laid out: set-up
 * and tear-down, fading, input blocking, the dressed figures and the routing of the fixed buttons.
 * CoreAwake has to run before CoreStart, because it fills the handles that the fade, the input
 * block and the figure use. The static initCatJump carries a page id into the screen until
 * HandleInitCatJump uses it, and coreinstance tells other code whether a screen is open. Scene
 * references may be unset, so the steps test a handle before they use it.
 */
#include "store/StoreCanvasCore.h"

#include <utility>

#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TappableItem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "online/ServerTime.h"
#include "platform/http/Http.h"
#include "platform/http/HttpRequest.h"
#include "presentation/ButtonPressFeedback.h"
#include "presentation/SoundManager.h"
#include "presentation/StarCounterPlus.h"
#include "store/StoreFunctions.h"
#include "store/StoreItemSpriteReference.h"
#include "store/WobzelDemoContainer.h"
#include "store/WobzelDollStore.h"
#include "store/WobzelEffectDemo.h"

std::string StoreCanvasCore::initCatJump;
engine::Handle<StoreCanvasCore> StoreCanvasCore::coreinstance;

namespace {

constexpr float FadeSeconds = 0.25f;

void ShowObject(engine::GameObject* object, bool state)
{
    if (object) {
        object->SetActive(state);
    }
}

} // namespace

void StoreCanvasCore::UpdateStarCounter()
{
    if (StarCounterPlus* counter = starCounter.Get()) {
        counter->SetStarValueTween(SaveManager::GetCurrency());
    }
    // The sound does not depend on the counter: a screen without one still plays it after a
    // purchase.
    SoundManager::PlaySound("collect-star-multiple");
}

// The tap flows call this after they change a preview or a purchase, so a screen that does not
// override it logs an error on those taps and redraws nothing.
void StoreCanvasCore::UpdateStore()
{
    engine::Log::Error("UpdateStore was not implemented for this store interface");
}

void StoreCanvasCore::JumpToCategory(const std::string& /*category*/)
{
    engine::Log::Error("JumpToCategory was not implemented for this store interface");
}

void StoreCanvasCore::CoreAwake()
{
    coreinstance = this;
    // The plus button of a star counter does nothing while a store screen is open.
    StarCounterPlus::storeScreenOpen = [] { return StoreCanvasCore::coreinstance.Get() != nullptr; };
    storeFunctions = gameObject()->GetComponent<StoreFunctions>();
    if (!storeFunctions.Get()) {
        storeFunctions = gameObject()->AddComponent<StoreFunctions>();
    }
    selfGroup = gameObject()->GetComponent<engine::CanvasGroup>();
    storePageOrder = StoreFunctions::GetStorePageOrder();
}

void StoreCanvasCore::CoreStart()
{
    SetUIBlocker(false);
    DoFadeIn();
    StoreFunctions::StartStore();
    if (StarCounterPlus* counter = starCounter.Get()) {
        counter->SetStarDisplay(SaveManager::GetCurrency());
    }
    if (StoreItemSpriteReference* sprites = itemSpriteRef.Get()) {
        sprites->Initialize();
    }
    if (WobzelDemoContainer* holder = wobzelDemoDoll.Get()) {
        // The effect is looked up and given its shake control before the holder is hidden. RunDemo
        // uses this handle later, and ShowDemoStart makes the holder active again.
        wobzelEffectDemo = holder->demoEffect.Get();
        if (WobzelEffectDemo* demo = wobzelEffectDemo.Get()) {
            demo->shakeControl = demoShakeControl.Get();
        }
        holder->gameObject()->SetActive(false);
    }
}

void StoreCanvasCore::CoreOnEnable()
{
    // Drops the hooks of an earlier enable first; without this, enabling twice in a row would run
    // a button's action twice for one tap.
    CoreOnDisable();
    for (const engine::Handle<engine::TappableItem>& handle : tkButtons) {
        engine::TappableItem* item = handle.Get();
        if (!item) {
            continue;
        }
        // The handler captures this, so the subscription must not outlive the screen;
        // CoreOnDisable ends it.
        buttonHooks.Add(
            item->clicked.Subscribe([this](engine::TappableItem& clicked) { CoreHandleClick(clicked); }));
        ButtonPressFeedback::HandleButtonScaleAssign(item);
        // The release captures a handle, not the raw pointer, so the button is looked up again
        // when the hooks are reset, which may be after it is gone.
        buttonHooks.AddRelease([button = engine::Handle<engine::TappableItem>(item)] {
            ButtonPressFeedback::HandleButtonScaleRemove(button.Get());
        });
    }
}

void StoreCanvasCore::CoreOnDisable()
{
    buttonHooks.Reset();
}

void StoreCanvasCore::CoreOnDestroy()
{
    StoreFunctions::LogEquippedFart();
    // A visit that ends before the entry jump must not open the next visit on a stale page.
    ClearLoadNavCategory();
    // The next screen may have registered itself already in CoreAwake. Clearing without this test
    // would then make that open screen look closed.
    if (coreinstance.Get() == this) {
        coreinstance.Reset();
    }
}

void StoreCanvasCore::HandleInitCatJump(float deltaTime)
{
    // The timer runs only while a page is pending. With frames of 0.1 s it goes 0.1, 0.2, 0.3, and
    // the fourth call jumps, since 0.3 is no longer below 0.25. It is not set back, so a page
    // requested later on the same screen is opened on the next call without a wait.
    if (initCatJump.empty()) {
        return;
    }
    if (initCatJumpTimer < catJumpDelay) {
        initCatJumpTimer += deltaTime;
        return;
    }
    // Passes a copy, because JumpToCategory takes a reference and an override could change
    // initCatJump while it still reads the id.
    const std::string category = initCatJump;
    JumpToCategory(category);
    ClearLoadNavCategory();
}

void StoreCanvasCore::DoFadeIn()
{
    if (engine::CanvasGroup* group = selfGroup.Get()) {
        // Starts from 0 whatever the alpha was, so the tween covers the full range.
        group->SetAlpha(0.0f);
        engine::Tweens::Fade(group, 1.0f, FadeSeconds);
    }
}

void StoreCanvasCore::DoFadeOut()
{
    if (engine::CanvasGroup* group = selfGroup.Get()) {
        engine::Tweens::Fade(group, 0.0f, FadeSeconds);
    }
}

void StoreCanvasCore::SetUIBlocker(bool state)
{
    engine::Log::Info(std::string("UI block set to ") + (state ? "True" : "False"));
    // Records only the last call made here. The three setters below can also be called alone, and
    // they leave this flag as it was.
    uiIsBlocked = state;
    SetUIBlockerCanvas(state);
    SetUIOverlayCanvas(state);
    SetUIBlockerTK(state);
}

void StoreCanvasCore::SetUIBlockerCanvas(bool state)
{
    if (engine::CanvasGroup* group = selfGroup.Get()) {
        group->interactable = !state;
    }
}

void StoreCanvasCore::SetUIOverlayCanvas(bool state)
{
    if (engine::GameObject* overlay = waitOverlayCanvas.Get()) {
        // Puts the overlay after its siblings on each call, so objects added to the parent since
        // the last call do not come later in the order.
        overlay->transform()->SetAsLastSibling();
        overlay->SetActive(state);
    }
}

void StoreCanvasCore::SetUIBlockerTK(bool state)
{
    ShowObject(waitOverlayTK.Get(), state);
}

bool StoreCanvasCore::IsAnyUIBlocked() const
{
    // Reads the live state of the objects instead of uiIsBlocked, so a block made through a single
    // setter counts too. A part that is not set counts as not blocking.
    const engine::CanvasGroup* group = selfGroup.Get();
    const engine::GameObject* canvasOverlay = waitOverlayCanvas.Get();
    const engine::GameObject* toolkitOverlay = waitOverlayTK.Get();
    return (group && !group->interactable) || (canvasOverlay && canvasOverlay->activeSelf()) ||
           (toolkitOverlay && toolkitOverlay->activeSelf());
}

std::shared_ptr<engine::Sprite> StoreCanvasCore::GetItemIcon(const std::string& spriteName) const
{
    StoreItemSpriteReference* sprites = itemSpriteRef.Get();
    return sprites ? sprites->GetItemIcon(spriteName) : nullptr;
}

std::shared_ptr<engine::Sprite> StoreCanvasCore::GetHatIcon(const std::string& spriteName) const
{
    StoreItemSpriteReference* sprites = itemSpriteRef.Get();
    return sprites ? sprites->GetHatIcon(spriteName) : nullptr;
}

void StoreCanvasCore::UpdateWobzelForStore()
{
    if (StoreFunctions* rules = storeFunctions.Get()) {
        rules->UpdateWobzel(wobzelDoll.Get(), itemSpriteRef.Get());
    }
    // Runs even without the rules component, so the demo figure still matches whatever the main
    // figure wears.
    UpdateRemainingWobzelHats();
}

void StoreCanvasCore::UpdateRemainingWobzelHats()
{
    WobzelEffectDemo* demo = wobzelEffectDemo.Get();
    WobzelDollStore* doll = wobzelDoll.Get();
    // The hat is copied from the main figure to the demo, so both must exist; with either one
    // absent nothing changes.
    if (!demo || !doll) {
        return;
    }
    doll->CopyHat(demo->wobzelHatSprite.Get());
    if (WobzelDollStore* demoDoll = demo->wobzelDoll.Get()) {
        doll->CopyHat(demoDoll->mainHat.Get());
        doll->CopyHat(demoDoll->landHat.Get());
    }
    // Comes last, after the demo's sprites have received their hats.
    demo->ForceAllTransformsToLastFrame();
}

void StoreCanvasCore::SetAllWornHats(const std::optional<std::string>& hatName)
{
    // With no name the main figure keeps its hat, but the copy to the demo below still takes
    // place.
    if (WobzelDollStore* doll = wobzelDoll.Get(); doll && hatName) {
        doll->SetHats(*hatName, itemSpriteRef.Get());
    }
    UpdateRemainingWobzelHats();
}

void StoreCanvasCore::ResetHatTapped()
{
    // Only the preview is forgotten here; the saved hat is read back and put on both figures,
    // which undoes a hat that was merely tried on.
    lastHatTapped = "none";
    SetAllWornHats(SaveManager::hat.Value());
}

void StoreCanvasCore::ResetFartTapped()
{
    lastFartTapped = "none";
}

void StoreCanvasCore::ShirtButtonPress()
{
    StoreFunctions::PlaySFXTap();
    StoreFunctions::OpenShirtURL();
}

void StoreCanvasCore::ShowDemoStart()
{
    if (WobzelDemoContainer* holder = wobzelDemoDoll.Get()) {
        holder->gameObject()->SetActive(true);
        holder->AdjustCameraForScreen();
    }
}

void StoreCanvasCore::SetButtonAction(const std::string& buttonName, ButtonAction action)
{
    buttonActions.Set(buttonName, std::move(action));
}

bool StoreCanvasCore::HasButtonAction(const std::string& buttonName) const
{
    return buttonActions.Has(buttonName);
}

void StoreCanvasCore::CoreHandleClick(engine::TappableItem& item)
{
    // The name is read at the moment of the tap, so renaming a button object after SetButtonAction
    // detaches it from its action.
    buttonActions.Run(item.gameObject()->name(), *this);
}

engine::Routine StoreCanvasCore::GetTimeDownload(std::function<void()> callback)
{
    std::optional<platform::HttpRequestData> download = ServerTime::GetTimeDownload();
    platform::HttpRequest request;
    if (download) {
        request = platform::Http::Get().Send(std::move(*download));
    }
    // The lambda refers to request by reference. That holds across the wait because both live in
    // the coroutine's frame, as does callback, which is taken by value.
    auto done = [&request] { return request.IsDone(); };
    co_await engine::WaitUntil{done};
    if (ServerTime::WebRequestHasError(request)) {
        engine::Log::Info("Failed store time download...");
    } else {
        engine::Log::Info("Downloaded store time! Parsing time...");
        // The answer is parsed before the callback runs, so the callback can already use the new
        // time. After a failed download the callback is not called.
        ServerTime::RequestToDateTime(request);
        if (callback) {
            callback();
        }
    }
}

engine::Vec2 StoreCanvasCore::GetSnapToPositionToBringChildIntoView(engine::ScrollRect& scroll,
                                                                    engine::RectTransform& child)
{
    // Brings the layout up to date first; positions read before that could belong to the layout
    // prior to the latest change.
    engine::Canvas::ForceUpdateCanvases();
    engine::RectTransform* content = scroll.content.Get();
    engine::RectTransform* viewport = scroll.viewport.Get();
    if (!content) {
        return {};
    }
    // A scroll view without a viewport is treated as if the viewport sat at the origin.
    const engine::Vec3 viewportLocal = viewport ? viewport->transform()->localPosition() : engine::Vec3{};
    const engine::Vec3 childInContent =
        content->transform()->InverseTransformPoint(child.transform()->position());
    // Moves the content against the child's offset. With the viewport at (0, -50) and the child at
    // (0, -300) inside the content, the result is (0, 350).
    return {-(viewportLocal.x + childInContent.x), -(viewportLocal.y + childInContent.y)};
}
