/*
 * Runs the popup and the banner queue on a copy of the layer template. Setup makes the copy once,
 * keeps handles to its parts and hooks the two buttons to the click handlers. A tapped button
 * starts HidePopup and raises its callbacks while the panel is still sliding out; FinishHide then
 * lifts the blocker. Banners wait in notificationQueue, isShowing lets one through at a time, and
 * each finished banner starts the next. Parts may be missing, so their handles are checked before
 * use.
 */
#include "meta/airstrike/AirstrikeNotifications.h"

#include <utility>

#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/airstrike/AirstrikeNotificationCanvas.h"
#include "meta/airstrike/AirstrikeNotificationParts.h"
#include "presentation/SoundManager.h"

engine::Handle<AirstrikeNotifications> AirstrikeNotifications::_instance;

namespace {

// The anchored height of a rectangle, moved over real time so the layer works while the game is paused.
engine::Tween AnchorY(engine::RectTransform* rect, float to, float seconds)
{
    return engine::Tweens::To<engine::RectTransform, float>(
               rect, [rect] { return rect->anchoredPosition().y; },
               [rect](const float& y) { rect->SetAnchoredPositionY(y); }, to, seconds)
        .SetUnscaled();
}

engine::Tween FadeGroup(engine::CanvasGroup* group, float alpha, float seconds)
{
    return engine::Tweens::Fade(group, alpha, seconds).SetEase(engine::Ease::OutCubic).SetUnscaled();
}

// A part the layer's builder handed over; an error names a missing one.
template <class T> T* Handed(const engine::Handle<T>& part, const char* name)
{
    T* found = part.Get();
    if (found == nullptr) {
        engine::Log::Error(std::string("AirstrikeNotifications: the layer has no ") + name);
    }
    return found;
}

// The popup's whole group: seen and touchable, or neither.
void ShowGroup(engine::CanvasGroup* group, bool shown)
{
    if (group != nullptr) {
        // Alpha 0 alone would leave unseen buttons that still take touches, so the two flags
        // change with it.
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

void ShowObject(engine::Component* part, bool shown)
{
    if (part != nullptr) {
        part->gameObject()->SetActive(shown);
    }
}

} // namespace

void AirstrikeNotifications::Awake()
{
    _instance = this;
    if (gameObject()->parent() == nullptr) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
}

void AirstrikeNotifications::OnDestroy()
{
    // A second layer being destroyed must not clear the handle of the registered one.
    if (_instance.Get() == this) {
        _instance = nullptr;
    }
}

AirstrikeNotifications& AirstrikeNotifications::instance()
{
    if (AirstrikeNotifications* existing = _instance.Get()) {
        return *existing;
    }
    engine::Engine& eng = engine::Engine::Current();
    engine::GameObject* object = eng.CreateObject("Airstrike Notifications");
    eng.DontDestroyOnLoad(object);
    AirstrikeNotifications* created = object->AddComponent<AirstrikeNotifications>();
    // Awake may wait for a running scene build; the accessor must answer now.
    _instance = created;
    return *created;
}

bool AirstrikeNotifications::HasInstance()
{
    return _instance.Get() != nullptr;
}

void AirstrikeNotifications::Init()
{
    instance().Setup();
}

void AirstrikeNotifications::Setup()
{
    if (isSetup) {
        return;
    }
    // Set before the build, so a failed one is not repeated by a later call.
    isSetup = true;
    engine::GameObject* canvas =
        engine::Engine::Current().Instantiate(AirstrikeNotificationCanvas::TemplateName, gameObject());
    if (canvas == nullptr) {
        engine::Log::Error("AirstrikeNotifications: no template; popups and banners stay hidden");
        return;
    }
    canvas->SetName(AirstrikeNotificationCanvas::TemplateName);
    canvas->transform()->SetLocalScale({1, 1, 1});

    // The layer is a copy made just now; its parts are the copy's own, handed over by its builder.
    const AirstrikeNotificationParts* parts = canvas->GetComponent<AirstrikeNotificationParts>();
    if (parts == nullptr) {
        engine::Log::Error("AirstrikeNotifications: the layer has no parts; popups and banners stay hidden");
        return;
    }
    popupGroup = Handed(parts->popupGroup, "Popup");
    popupFadeGroup = Handed(parts->popupFadeGroup, "Popup/Fade");
    popupPanel = Handed(parts->popupPanel, "Popup/Panel");
    popupText = Handed(parts->popupText, "Popup/Panel/Text");
    popupAcceptBtn = Handed(parts->popupAcceptBtn, "Popup/Panel/Group/AcceptBtn");
    popupDenyBtn = Handed(parts->popupDenyBtn, "Popup/Panel/Group/DenyBtn");
    if (engine::GameObject* blocker = parts->blocker.Get()) {
        popupBlocker = blocker;
        blocker->SetActive(false);
    }
    ShowGroup(popupGroup.Get(), false);
    // The click handlers are added once for the life of the layer. What a tap does changes per
    // popup through OnPopupAccept and OnPopupDeny, not through onClick.
    if (engine::Button* accept = popupAcceptBtn.Get()) {
        accept->onClick.Add([this] { HandleAcceptClick(); });
    }
    if (engine::Button* deny = popupDenyBtn.Get()) {
        deny->onClick.Add([this] { HandleDenyClick(); });
    }

    panel = Handed(parts->bannerPanel, "SafeArea/Panel");
    txt = Handed(parts->bannerText, "SafeArea/Panel/Text");
    isShowing = false;
    if (engine::RectTransform* banner = panel.Get()) {
        banner->SetAnchoredPositionY(BannerHiddenY);
    }
    if (engine::Text* bannerText = txt.Get()) {
        bannerText->SetText("");
    }
}

// Running tweens are stopped before the start values are set, since they would go on writing over
// them. Kill must also end a slide-out without running its OnComplete: FinishHide would hide the
// popup just shown. With both flags false there is no button to tap, and the popup stays until
// HidePopup is called.
void AirstrikeNotifications::ShowPopup(const std::string& text, bool acceptEnabled, bool denyEnabled)
{
    if (engine::GameObject* blocker = popupBlocker.Get()) {
        blocker->SetActive(true);
    }
    ShowGroup(popupGroup.Get(), true);
    engine::CanvasGroup* fade = popupFadeGroup.Get();
    if (fade != nullptr) {
        engine::Tweens::Kill(fade);
        fade->SetAlpha(0);
    }
    engine::RectTransform* slide = popupPanel.Get();
    if (slide != nullptr) {
        engine::Tweens::Kill(slide);
        slide->SetAnchoredPositionY(PopupHiddenY);
    }
    ShowObject(popupAcceptBtn.Get(), acceptEnabled);
    ShowObject(popupDenyBtn.Get(), denyEnabled);
    if (engine::Text* label = popupText.Get()) {
        label->SetText(text);
    }
    if (fade != nullptr) {
        FadeGroup(fade, 1, PopupFadeSeconds);
    }
    if (slide != nullptr) {
        // OutBack runs a little past its target before settling, so the panel dips just below its
        // resting height and comes back.
        AnchorY(slide, PopupShownY, PopupSlideInSeconds).SetEase(engine::Ease::OutBack);
    }
}

// Starts from wherever the panel and the dimming are now, so a popup closed while sliding in turns
// back without a jump. Blocker and group stay on for the 0.15 s of the slide, so touches do not
// reach the scene meanwhile.
void AirstrikeNotifications::HidePopup()
{
    engine::CanvasGroup* fade = popupFadeGroup.Get();
    if (fade != nullptr) {
        engine::Tweens::Kill(fade);
        FadeGroup(fade, 0, PopupFadeSeconds);
    }
    engine::RectTransform* slide = popupPanel.Get();
    // With no panel there is no tween whose end could call FinishHide.
    if (slide == nullptr) {
        FinishHide();
        return;
    }
    engine::Tweens::Kill(slide);
    AnchorY(slide, PopupHiddenY, PopupSlideOutSeconds).SetEase(engine::Ease::OutCubic).OnComplete([this] {
        FinishHide();
    });
}

void AirstrikeNotifications::FinishHide()
{
    if (engine::GameObject* blocker = popupBlocker.Get()) {
        blocker->SetActive(false);
    }
    ShowGroup(popupGroup.Get(), false);
}

void AirstrikeNotifications::CleanPopupCallbacks()
{
    OnPopupAccept.Clear();
    OnPopupDeny.Clear();
}

void AirstrikeNotifications::HandleAcceptClick()
{
    HandleClick(OnPopupAccept);
}

void AirstrikeNotifications::HandleDenyClick()
{
    HandleClick(OnPopupDeny);
}

// The callbacks are moved out and both events emptied before Raise. Say an accept callback adds a
// new handler and calls ShowPopup: the handler goes into an empty event and survives, and
// ShowPopup stops the slide-out begun here. Clearing after Raise would wipe it. A second tap
// during the slide-out finds no callbacks left to run.
void AirstrikeNotifications::HandleClick(engine::Event<>& callbacks)
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    HidePopup();
    engine::Event<> taken = std::move(callbacks);
    CleanPopupCallbacks();
    taken.Raise();
}

void AirstrikeNotifications::AddNotificationQueue(const std::string& text)
{
    notificationQueue.push_back(text);
    ShowNotification();
}

// With no panel, or with a banner on its way, the texts stay queued.
void AirstrikeNotifications::ShowNotification()
{
    engine::RectTransform* banner = panel.Get();
    if (notificationQueue.empty() || isShowing || banner == nullptr) {
        return;
    }
    isShowing = true;
    if (engine::Text* label = txt.Get()) {
        label->SetText(notificationQueue.front());
    }
    notificationQueue.pop_front();
    // The run takes 0.5 + 2 + 0.5 = 3 s: down from 768 to -25, a pause, and back up. Two texts
    // queued together thus take about 6 s.
    engine::Sequence::Create()
        .Append(AnchorY(banner, BannerShownY, BannerSlideSeconds).SetEase(engine::Ease::OutCubic))
        .AppendInterval(BannerStaySeconds)
        .Append(AnchorY(banner, BannerHiddenY, BannerSlideSeconds).SetEase(engine::Ease::InCubic))
        .SetUnscaled()
        .SetLink(*this)
        .OnComplete([this] {
            // Cleared first, or the check at the top of ShowNotification would turn the next text
            // away.
            isShowing = false;
            ShowNotification();
        });
}
