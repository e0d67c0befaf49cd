/*
 * Drives the airstrike screen: a machine that is switched on and off, named views, and the
 * profile, dealt-it, hand and send panels around them. Start picks the first view from the
 * bridge's readiness, the intro mark and the receive property. Clicks and bridge callbacks then
 * change the state, while Update ends overdue waits, collects keyboard input and decides from the
 * selected friend and group whether the send panel shows. Waits for an invite link or a send are
 * held as deadlines, and a link's end gives input back only when no send is running. OnDisable
 * takes back what OnEnable bound.
 */
#include "meta/airstrike/AirstrikeCanvas.h"

#include <nlohmann/json.hpp>

#include "core/AnalyticsAdjust.h"
#include "core/LoadingController.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/audio/AudioService.h"
#include "engine/base/Log.h"
#include "engine/base/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenKeyboard.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/ButtonItem.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "meta/airstrike/AirstrikeSaveManager.h"
#include "meta/airstrike/AirstrikeStarCounter.h"
#include "meta/airstrike/AirstrikeText.h"
#include "online/AndroidNotificationStatus.h"
#include "online/FirebaseManager.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "presentation/kivo/KivoCanvasAnimator.h"

engine::Handle<AirstrikeCanvas> AirstrikeCanvas::instance;

namespace {

constexpr const char* AirstrikeMusic = "music_airstrike";
constexpr float MachineLoopVolume = 0.3f;
// The home button's load: overlay time, spinner alpha, delay.
constexpr float HomeLoadSeconds = 0.25f;
constexpr float HomeSpinnerAlpha = 1.0f;
constexpr float HomeLoadDelay = 0.0f;

// A null parent or a missing child is passed over, so the On/Off looks can be applied to an object
// that lacks one of the two.
void ShowChild(engine::GameObject* parent, const char* name, bool shown)
{
    if (parent == nullptr) {
        return;
    }
    if (engine::Transform* child = parent->transform()->Find(name)) {
        child->gameObject()->SetActive(shown);
    }
}

void BindClick(const engine::Handle<engine::Button>& button, std::function<void()> handler)
{
    if (engine::Button* target = button.Get()) {
        target->onClick.Add(std::move(handler));
    }
}

// BindClick keeps no tokens, so unbinding empties the whole click event. A handler that other code
// adds to one of these buttons is lost here too, and the next OnEnable puts back only those in
// Bind.
void ClearClicks(const engine::Handle<engine::Button>& button)
{
    if (engine::Button* target = button.Get()) {
        target->onClick.Clear();
    }
}

} // namespace

void AirstrikeCanvas::Awake()
{
    raycaster = gameObject()->GetComponentInParent<engine::GraphicRaycaster>(true);
    instance = this;
}

void AirstrikeCanvas::OnEnable()
{
    Bind();
}

void AirstrikeCanvas::OnDisable()
{
    Unbind();
}

void AirstrikeCanvas::Bind()
{
    FirebaseManager& bridge = FirebaseManager::instance();
    boundBridge = &bridge;
    // Unbind removes these by position: 0 link, 1 send answer, 2 friends, 3 notifications. A fifth
    // entry needs its own Remove there and a new size check, since with any size but 4 none of
    // them is removed.
    bridgeTokens = {
        bridge.OnCreateDynamicLink.Add([this](bool success) { CreatedDynamicLink(success); }),
        bridge.OnSendFCMAnswer.Add([this](std::uint64_t send, bool success) { SentFCM(send, success); }),
        bridge.OnFriendsUpdate.Add([this] { UpdateFriends(); }),
        bridge.OnNotificationsUpdate.Add([this] {
            UpdateNotifications();
            // Only a mark is set here; the next Update asks the bridge to check removals, so that
            // call is not made from inside the bridge's own callback.
            isWaitingToCheckNotifications = true;
        }),
    };
    if (ButtonItem* finger = FingerItem.Get()) {
        fingerDownToken = finger->OnDown.Add([this](engine::RectTransform* rect) { HandleFingerDown(rect); });
        fingerUpToken = finger->OnUp.Add([this](engine::RectTransform* rect) { HandleFingerUp(rect); });
    }
    for (const auto& button : InviteBtns) {
        BindClick(button, [this] { HandleInviteClick(); });
    }
    for (const auto& button : EditBtns) {
        BindClick(button, [this] { HandleEditClick(); });
    }
    BindClick(HomeBtn, [this] { HandleHomeClick(); });
    BindClick(SwitchBtn, [this] { HandleSwitchClick(); });
    BindClick(BackBtn, [this] { HandleBackClick(); });
    BindClick(ConfirmBtn, [this] { HandleConfirmClick(); });
    BindClick(SendBtn, [this] { HandleSendClick(false); });
    BindClick(StealthBtn, [this] { HandleStealthClick(); });
}

void AirstrikeCanvas::Unbind()
{
    // The bridge that was bound is used, not a fresh instance() call, and the handle yields null
    // if that bridge has gone. The size check also covers an Unbind without a Bind before it.
    if (FirebaseManager* bridge = boundBridge.Get(); bridge != nullptr && bridgeTokens.size() == 4) {
        bridge->OnCreateDynamicLink.Remove(bridgeTokens[0]);
        bridge->OnSendFCMAnswer.Remove(bridgeTokens[1]);
        bridge->OnFriendsUpdate.Remove(bridgeTokens[2]);
        bridge->OnNotificationsUpdate.Remove(bridgeTokens[3]);
    }
    bridgeTokens.clear();
    boundBridge = nullptr;
    if (ButtonItem* finger = FingerItem.Get()) {
        finger->OnDown.Remove(fingerDownToken);
        finger->OnUp.Remove(fingerUpToken);
    }
    for (const auto& button : InviteBtns) {
        ClearClicks(button);
    }
    for (const auto& button : EditBtns) {
        ClearClicks(button);
    }
    for (const auto* button : {&HomeBtn, &SwitchBtn, &BackBtn, &ConfirmBtn, &SendBtn, &StealthBtn}) {
        ClearClicks(*button);
    }
}

void AirstrikeCanvas::Start()
{
    if (SoundManager* sound = SoundManager::Instance.Get()) {
        sound->PlayMusic(AirstrikeMusic);
        SoundManager::changeVolume(FartMachineSfx, MachineLoopVolume);
    }

    airstrikeData = AirstrikeData::Load();
    SetInput(true);
    if (AirstrikeStarCounter* counter = StarCounter.Get()) {
        counter->SetStarDisplay(SaveManager::GetCurrency());
    }
    displayNameLoaded = false;
    // The labels show the loading text until CheckDisplayName finds a name in the profile.
    SetNameLabels(AirstrikeText::Upper(Localizer::GetLocalizedString("processing_loading")));

    // Every start leaves stealth off. The update after it sets the button's look and puts the
    // listener volume back to 1.
    ForceDisableStealthMode();
    UpdateStealthMode();

    UpdateFriends();
    UpdateNotifications();
    UpdateFarts();

    // Everything is hidden without animation first, so the branches below only have to show what
    // they need.
    PanelsAtOnce(false);
    ShowAtOnce(SendPanel.Get(), false);
    isSendShowing = false;

    FirebaseManager& bridge = FirebaseManager::instance();
    // Without a ready bridge the machine stays off and its switch is locked. As machineEnabled is
    // false, Update also stops before it looks at the selections.
    if (!bridge.IsFullyInitialized()) {
        ApplyOffLook();
        SetView("BrokenView");
        if (engine::Button* button = SwitchBtn.Get()) {
            button->SetInteractable(false);
        }
        return;
    }
    CheckNotificationStatus();
    const bool canReceive = bridge.GetUserProperty("Can Receive", false);
    const bool introSeen = AirstrikeSaveManager::CheckSeen(IntroKey);
    // Intro seen and receiving allowed starts switched on in FriendsView. Intro seen but receiving
    // off gives OffView. An unseen intro gives IntroView whatever the receive property says.
    if (introSeen && canReceive) {
        machineEnabled = true;
        ApplyOnLook();
        SetView("FriendsView");
        PanelsAtOnce(true);
        return;
    }
    ApplyOffLook();
    SetView(introSeen ? "OffView" : "IntroView");
}

// Alpha alone would leave an invisible panel catching taps, so interactable and blocksRaycasts
// change with it.
void AirstrikeCanvas::ShowAtOnce(engine::CanvasGroup* group, bool shown)
{
    if (group != nullptr) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->interactable = shown;
        group->blocksRaycasts = shown;
    }
}

// The flags are set along with the panels and the hand's position, so that they match what is on
// screen.
void AirstrikeCanvas::PanelsAtOnce(bool shown)
{
    ShowAtOnce(ProfilePanel.Get(), shown);
    ShowAtOnce(DealtItPanel.Get(), shown);
    isProfileShowing = shown;
    isDealtItShowing = shown;
    isHandShowing = shown;
    if (engine::RectTransform* hand = Hand.Get()) {
        hand->SetAnchoredPositionX(shown ? ShownHandX : HiddenHandX);
    }
}

void AirstrikeCanvas::OnDestroy()
{
    // The listener volume belongs to the engine, not to this screen, and stealth may have left it
    // at 0; the next scene would be silent without this. At shutdown the engine may already be
    // gone.
    if (engine::Engine::HasCurrent()) {
        engine::Engine::Current().Service<engine::AudioService>().SetListenerVolume(1.0f);
    }
    SoundManager::StopSound(FartMachineSfx);
    StopAllFartSfx();
    // Another canvas may have registered itself since; only this object's own entry is cleared.
    if (instance.Get() == this) {
        instance = nullptr;
    }
}

void AirstrikeCanvas::Update()
{
    CheckTimeouts();
    if (isWaitingToCheckNotifications) {
        // Cleared before the call, so that a notification update raised during it can set the mark
        // again for the next frame.
        isWaitingToCheckNotifications = false;
        FirebaseManager::instance().CheckRemoveNotifications();
    }
    UpdateFinger();
    CheckKeyboard();
    CheckDisplayName();

    const std::string view = CurrentViewName();
    // The invite view gives way to the friends view as soon as one friend row exists, so a friend
    // who arrives while the player waits there moves the screen on.
    if (view == "InviteView") {
        bool anyFriend = false;
        for (const auto& row : friendList) {
            anyFriend = anyFriend || row.Get() != nullptr;
        }
        if (anyFriend) {
            ShowProfile();
            ShowDealtIt();
            ShowHand();
            AnimateView("FriendsView", 1);
        }
    }
    // The back button starts off in every frame and is turned on again only in FartsView, with the
    // machine on and no send running.
    engine::Button* back = BackBtn.Get();
    if (back != nullptr) {
        back->SetInteractable(false);
    }
    if (isSending || !machineEnabled) {
        return;
    }
    if (CurrentViewName() == "FartsView") {
        if (back != nullptr) {
            back->SetInteractable(true);
        }
        // FartsView needs a target. With no friend selected the back tap is run as if the player
        // had made it, tap sound included, and both selections end up empty, so HideSend follows
        // below.
        if (!selectedFriend) {
            HandleBackClick();
        }
    }
    if (selectedFriend && selectedFartGroup) {
        ShowSend();
    } else {
        HideSend();
    }
}

// Deadlines are absolute real times, checked once a frame. If a link were requested at 100 s with
// a 15 s limit, the first frame at 115 s or later would end the wait.
void AirstrikeCanvas::CheckTimeouts()
{
    const double now = engine::Time::realtimeSinceStartup();
    if (linkDeadline && now >= *linkDeadline) {
        engine::Log::Warning("Airstrike: the invite link did not answer in time");
        linkDeadline.reset();
        // A running send has its own claim on blocked input, so the end of the link wait must not
        // give it back.
        if (!isSending) {
            SetInput(true);
        }
    }
    if (sendDeadline && now >= *sendDeadline) {
        engine::Log::Warning("Airstrike: the send did not answer in time");
        // The price stays kept: a late answer or the next start settles it.
        if (pendingSend && !pendingSend->answered) {
            // Send id and cost are copied into lateSend before EndSend runs, so that an answer
            // arriving later can still be matched to its price.
            lateSend = LateSend{pendingSend->send, pendingSend->cost, false};
            EndSend(false);
        }
    }
}

// Input is switched at the raycaster found in a parent, so the buttons under it stop and start
// together. Their own interactable states are left alone.
void AirstrikeCanvas::SetInput(bool on)
{
    if (engine::GraphicRaycaster* receiver = raycaster.Get()) {
        receiver->SetEnabled(on);
    }
}

// A missing raycaster counts as input off.
bool AirstrikeCanvas::InputOn() const
{
    const engine::GraphicRaycaster* receiver = raycaster.Get();
    return receiver != nullptr && receiver->enabled();
}

void AirstrikeCanvas::ApplyOffLook()
{
    machineEnabled = false;
    SoundManager::StopSound(FartMachineSfx);
    if (KivoCanvasAnimator* pump = KivoPump.Get()) {
        pump->Stop();
        pump->SetSequence("idle", 0.0f, true, false, KivoLoopType::Once);
    }
    engine::GameObject* machineSwitch = SwitchBtn ? SwitchBtn->gameObject() : nullptr;
    ShowChild(machineSwitch, "On", false);
    ShowChild(machineSwitch, "Off", true);
}

// Unlike ApplyOffLook, this does not touch machineEnabled; both callers set it to true beforehand.
void AirstrikeCanvas::ApplyOnLook()
{
    SoundManager::PlaySound(FartMachineSfx, false, true);
    if (KivoCanvasAnimator* pump = KivoPump.Get()) {
        pump->Play("idle", 0.0f, KivoLoopType::Loop);
    }
    engine::GameObject* machineSwitch = SwitchBtn ? SwitchBtn->gameObject() : nullptr;
    ShowChild(machineSwitch, "On", true);
    ShowChild(machineSwitch, "Off", false);
}

// On a first visit the tap switches the machine on and opens NameCreateView. Until
// HandleConfirmClick marks the intro as seen, further taps return at once without a sound, so the
// name step cannot be left through the switch. After that the tap toggles freely.
void AirstrikeCanvas::HandleSwitchClick()
{
    const bool introSeen = AirstrikeSaveManager::CheckSeen(IntroKey);
    if (machineEnabled && !introSeen) {
        return;
    }
    SoundManager::PlaySound(StringConst::SFX::UITap);
    machineEnabled = !machineEnabled;
    if (!machineEnabled) {
        SoundManager::PlaySound("airstrike-machine-power-off");
        ApplyOffLook();
        AnimateView("OffView", -1);
        StopAllFartSfx();
        HideProfile();
        HideDealtIt();
        HideHand();
        HideSend();
        // Both selections are dropped, so switching on again begins with no friend and no group
        // chosen.
        selectedFriend = nullptr;
        selectedFartGroup = nullptr;
        UpdateSelectedFriend();
        UpdateSelectedFart();
    } else {
        SoundManager::PlaySound("airstrike-machine-power-on");
        ApplyOnLook();
        if (introSeen) {
            AnimateView("FriendsView", 1);
            ShowProfile();
            ShowDealtIt();
            ShowHand();
        } else {
            AnimateView("NameCreateView", 1);
        }
    }
    // This comes after the flip, so both directions report the new state.
    FirebaseManager::instance().UpdateCanReceive(machineEnabled);
    AnalyticsAdjust::LogEvent(machineEnabled ? "airstrike_machine_on" : "airstrike_machine_off");
}

void AirstrikeCanvas::HandleStealthClick()
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    AirstrikeSaveManager::SetStealthMode(!AirstrikeSaveManager::GetStealthMode());
    AirstrikeSaveManager::SaveGame(false);
    UpdateStealthMode();
    AnalyticsAdjust::LogEvent(AirstrikeSaveManager::GetStealthMode() ? "airstrike_stealth_on"
                                                                     : "airstrike_stealth_off");
}

void AirstrikeCanvas::UpdateStealthMode()
{
    const bool stealth = AirstrikeSaveManager::GetStealthMode();
    if (engine::Button* button = StealthBtn.Get()) {
        engine::GameObject* holder = button->gameObject()->parent();
        // The children follow the sound, not the mode: "On" shows while stealth is off and the
        // volume is 1, "Off" while stealth mutes the listener.
        ShowChild(holder, "On", !stealth);
        ShowChild(holder, "Off", stealth);
    }
    engine::Engine::Current().Service<engine::AudioService>().SetListenerVolume(stealth ? 0.0f : 1.0f);
}

void AirstrikeCanvas::ForceDisableStealthMode()
{
    if (engine::GameObject* panel = StealthPanel.Get()) {
        panel->SetActive(false);
    }
    // The save is written only when stealth was really on.
    if (AirstrikeSaveManager::GetStealthMode()) {
        AirstrikeSaveManager::SetStealthMode(false);
        AirstrikeSaveManager::SaveGame(false);
    }
}

void AirstrikeCanvas::SetNameLabels(const std::string& text)
{
    for (auto* label : {&NameCreateText, &ProfileNameText}) {
        if (engine::Text* target = label->Get()) {
            target->SetText(text);
        }
    }
}

// The profile can arrive after Start, so this is tried every frame until it holds a "Display
// Name". Then displayNameLoaded ends the polling, and later changes reach the labels through
// HandleNameInput.
void AirstrikeCanvas::CheckDisplayName()
{
    if (displayNameLoaded) {
        return;
    }
    FirebaseManager& bridge = FirebaseManager::instance();
    if (!bridge.UserProfile->is_object() || !bridge.UserProfile->contains("Display Name")) {
        return;
    }
    SetNameLabels(bridge.GetUserProperty("Display Name", DefaultDisplayName));
    displayNameLoaded = true;
}

void AirstrikeCanvas::HandleEditClick()
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    engine::KeyboardOptions options;
    options.text = FirebaseManager::instance().GetUserProperty("Display Name", DefaultDisplayName);
    options.autocorrection = true;
    options.multiline = false;
    options.secure = false;
    options.alert = false;
    options.placeholder = NamePlaceholder;
    options.characterLimit = NameLimit;
    // Opening returns before anything is typed; CheckKeyboard picks up the result in a later
    // frame.
    mobileKeyboard = engine::InputSystem::Current().OpenKeyboard(options);
    AnalyticsAdjust::LogEvent("airstrike_machine_name_editted");
}

// Only Done passes the text on, copied before the reset lets go of the keyboard. Cancelling or
// losing focus drops the input and keeps the old name.
void AirstrikeCanvas::CheckKeyboard()
{
    if (!mobileKeyboard) {
        return;
    }
    switch (mobileKeyboard->status()) {
    case engine::KeyboardStatus::Visible:
        return;
    case engine::KeyboardStatus::Done: {
        const std::string text = mobileKeyboard->text();
        mobileKeyboard.reset();
        HandleNameInput(text);
        return;
    }
    case engine::KeyboardStatus::Cancelled:
    case engine::KeyboardStatus::LostFocus:
        mobileKeyboard.reset();
        return;
    }
}

// The labels change at once, without waiting for the bridge to confirm the new name.
void AirstrikeCanvas::HandleNameInput(const std::string& text)
{
    SetNameLabels(text);
    FirebaseManager::instance().UpdateDisplayName(text);
}

void AirstrikeCanvas::HandleConfirmClick()
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    AnimateView("InviteView", 1);
    // This mark ends the intro: the switch may now turn the machine off, and later starts skip
    // IntroView.
    AirstrikeSaveManager::AddSeen(IntroKey);
    AirstrikeSaveManager::SaveGame(false);
    AnalyticsAdjust::LogEvent("airstrike_machine_name_confirmed");
}

void AirstrikeCanvas::HandleInviteClick()
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    if (CurrentViewName() == "InviteView") {
        ShowProfile();
        ShowDealtIt();
        ShowHand();
        AnimateView("FriendsView", 1);
        AnalyticsAdjust::LogEvent("airstrike_shared_initial_invite");
    }
    SetInput(false);
    // The deadline must be set before the request goes out. CreatedDynamicLink ignores results
    // when there is none, so an immediate answer would be lost and input would stay off until the
    // timeout.
    linkDeadline = engine::Time::realtimeSinceStartup() + LinkTimeoutSeconds;
    if (!FirebaseManager::instance().CreateDynamicLink()) {
        // No request went out, so no result will come: the wait ends at once.
        CreatedDynamicLink(false);
    }
    AnalyticsAdjust::LogEvent("airstrike_shared_invite");
}

void AirstrikeCanvas::CreatedDynamicLink(bool /*success*/)
{
    // A result after the wait ended changes nothing: input came back then, and a send may run now.
    if (!linkDeadline) {
        return;
    }
    linkDeadline.reset();
    if (!isSending) {
        SetInput(true);
    }
}

void AirstrikeCanvas::CheckNotificationStatus()
{
    if (AndroidNotificationStatus::GetNotificationsEnabled()) {
        return;
    }
    AirstrikeNotifications& layer = AirstrikeNotifications::instance();
    // Old callbacks are cleared first; otherwise handlers from earlier visits would pile up and
    // one accept would open the settings several times.
    layer.CleanPopupCallbacks();
    layer.OnPopupAccept.Add([] { AndroidNotificationStatus::OpenSettings(); });
    layer.ShowPopup(Localizer::GetLocalizedString("airstrike-recommend-push-notifications"), true, true);
}

// Reached by a tap and also from Update when no friend is selected. The send panel is not hidden
// here: Update does that once the selections are empty.
void AirstrikeCanvas::HandleBackClick()
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    StopAllFartSfx();
    selectedFriend = nullptr;
    UpdateSelectedFriend();
    selectedFartGroup = nullptr;
    UpdateSelectedFart();
    AnimateView("FriendsView", -1);
}

void AirstrikeCanvas::HandleHomeClick()
{
    SoundManager::PlaySound(StringConst::SFX::UITap);
    // Without a loading controller the tap only makes its sound.
    if (LoadingController* loader = LoadingController::instance.Get()) {
        loader->StartLoadTitle(HomeLoadSeconds, HomeSpinnerAlpha, HomeLoadDelay);
    }
}

// No record is kept of which clips are playing, so every clip of every group is stopped. The data
// is loaded in Start, and OnDestroy may come before that, hence the check.
void AirstrikeCanvas::StopAllFartSfx()
{
    if (!airstrikeData) {
        return;
    }
    for (const AirstrikeGroup& group : airstrikeData->Data) {
        for (const std::string& clip : group.Clips) {
            SoundManager::StopSound(clip);
        }
    }
}

void AirstrikeCanvas::Cleanup(engine::RectTransform* container)
{
    if (container == nullptr) {
        return;
    }
    // The rows are gathered first because destroying one changes the child list being walked.
    // Removal is immediate, so rows added right afterwards do not share the container with old
    // ones.
    std::vector<engine::GameObject*> rows;
    for (const auto& child : container->gameObject()->children()) {
        rows.push_back(child.get());
    }
    engine::Engine& eng = engine::Engine::Current();
    for (engine::GameObject* row : rows) {
        eng.DestroyImmediate(row);
    }
}
