#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "meta/airstrike/AirstrikeData.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class GraphicRaycaster;
class OnScreenKeyboard;
class RectTransform;
class ScrollRect;
class Sprite;
class Text;
} // namespace engine

class AirstrikeFart;
class AirstrikeFriend;
class AirstrikeStarCounter;
class FirebaseManager;
class ButtonItem;
class KivoCanvasAnimator;

// The airstrike screen, one per "Airstrike" scene: the player's fart machine. It switches the machine on
// and off (the profile's "Can Receive"), names it on the first visit, shares invite links, lists the
// friends, the fart groups with their star prices and the strike log, and sends a friend an airstrike for
// stars with the send button or by pulling the finger lever. Stealth mutes every sound while the screen is
// open. The scene builder (AirstrikeScene) sets every reference below; the code finds children by the
// names given with them. While it waits for the backend (an invite link, a send) the screen takes no
// touches, for at most LinkTimeoutSeconds and SendTimeoutSeconds of real time.
//
// A strike is paid only once the push went out: at the press the counter shows the balance minus the cost
// and the price is kept on disk (AirstrikePayment), the stars are taken and the cloud copy saved when the
// send succeeds, and the strike-log entries are written then too; a failed send takes nothing and counts
// back. A send that times out keeps its price for a late answer or the next start to settle.
class AirstrikeCanvas : public engine::Component {
public:
    // Finds the canvas input receiver above and becomes the instance.
    void Awake() override;
    // Binds the buttons and the bridge's events.
    void OnEnable() override;
    // Removes every binding.
    void OnDisable() override;
    // The start sequence: music, data, counter, names, stealth, lists, panels and the starting view.
    void Start() override;
    // The per-frame steps: the log trim, the lever, the keyboard and names, the view and panel rules.
    void Update() override;
    // Full volume again, the machine loop and every fart sound stopped.
    void OnDestroy() override;

    // The screen of the loaded "Airstrike" scene; none elsewhere.
    static engine::Handle<AirstrikeCanvas> instance;

    // Views and panels ------------------------------------------------------------------------------

    // Puts the named view in place at once and hides every other; none current when no view has it.
    void SetView(const std::string& name);
    // Slides the current view out and the named one in over 1 s; direction +1 forward, -1 back.
    void AnimateView(const std::string& name, int direction);
    void ShowProfile();
    void HideProfile();
    void ShowDealtIt();
    void HideDealtIt();
    void ShowHand();
    void HideHand();
    // The finger back at rest and the cover on; the hand slides in again.
    void ResetHand();
    void ShowSend();
    void HideSend();
    // The name of the current view; empty when none.
    std::string CurrentViewName() const;

    // Machine, stealth, name, invites --------------------------------------------------------------

    void HandleSwitchClick();
    void HandleStealthClick();
    // Applies the stored stealth flag: the button's look and the listener volume (0 or 1).
    void UpdateStealthMode();
    // Hides the stealth panel and turns a stored stealth flag off (saved).
    void ForceDisableStealthMode();
    void HandleEditClick();
    // The keyboard's text becomes both name labels and goes to the backend.
    void HandleNameInput(const std::string& text);
    void HandleConfirmClick();
    void HandleInviteClick();
    // The invite link's result (either way): input on again.
    void CreatedDynamicLink(bool success);
    // Recommends turning notifications on when the system does not allow them.
    void CheckNotificationStatus();
    void HandleBackClick();
    void HandleHomeClick();
    // Stops every clip of every fart group.
    void StopAllFartSfx();
    // Destroys every object below the container at once.
    static void Cleanup(engine::RectTransform* container);

    // Lists and selection ---------------------------------------------------------------------------

    // Rebuilds the friend list from the bridge's snapshot, keeping the selection of a friend still listed
    // who can receive.
    void UpdateFriends();
    // Rebuilds the strike log: the newest FirebaseManager::MaxDisplayedNotifications, newest on top.
    void UpdateNotifications();
    // Builds the fart-group list with the costs of the cost table (DefaultFartGroupCost when absent).
    void UpdateFarts();
    void UpdateSelectedFriend();
    void UpdateSelectedFart();
    void HandleSelectFriend(AirstrikeFriend* row);
    void HandleSelectFart(AirstrikeFart* row);
    // Asks with the popup, then removes the friend on the backend.
    void HandleRemoveFriend(AirstrikeFriend* row);

    // Sending -----------------------------------------------------------------------------------------

    // Sends the selected group to the selected friend; skipFingerPull when the lever already pulled.
    void HandleSendClick(bool skipFingerPull);
    // Takes the stars, drops the kept price and saves the cloud copy; nothing for a cost of 0 or less.
    void SpendStars(int amount);
    // The answer of the bridge's send number `send`: pays and writes the strike log on success, counts back
    // on failure. A late answer after the time-out only settles the kept price; an answer to a send older
    // than the bridge's latest is dropped with a log line (its price was settled when the later one began).
    void SentFCM(std::uint64_t send, bool success);
    void HandAnimationComplete();
    // Ends the send once the answer and the hand animation are both in.
    void CheckSendComplete();
    void HandleFingerDown(engine::RectTransform* rect);
    void HandleFingerUp(engine::RectTransform* rect);
    // Follows a held lever: the finger with the pointer, the cover fading, a send at SendFingerX.
    void UpdateFinger();
    void ResetFinger();

    // Slides of a rectangle's anchored x or y to `to` over `seconds`, cubic ease-out (set another on the
    // result).
    static engine::Tween SlideX(engine::RectTransform* rect, float to, float seconds);
    static engine::Tween SlideY(engine::RectTransform* rect, float to, float seconds);
    // Turns the whole screen's touches on or off.
    void SetInput(bool on);
    bool InputOn() const;

    // Scene references --------------------------------------------------------------------------------

    engine::Handle<engine::GraphicRaycaster> raycaster;
    engine::Handle<engine::Button> HomeBtn;
    // The machine switch, with children "On" and "Off".
    engine::Handle<engine::Button> SwitchBtn;
    std::vector<engine::Handle<engine::Button>> InviteBtns;
    std::vector<engine::Handle<engine::Button>> EditBtns;
    engine::Handle<engine::Button> BackBtn;
    engine::Handle<engine::Button> ConfirmBtn;
    engine::Handle<engine::Button> SendBtn;
    // Its parent holds the children "On" and "Off".
    engine::Handle<engine::Button> StealthBtn;
    engine::Handle<ButtonItem> FingerItem;
    // The views by object name; "FriendsView" and "FartsView" hold "Scroll View/Top/Image" (a group).
    std::vector<engine::Handle<engine::CanvasGroup>> Views;
    engine::Handle<engine::CanvasGroup> ProfilePanel;
    engine::Handle<engine::CanvasGroup> DealtItPanel;
    engine::Handle<engine::CanvasGroup> SendPanel;
    // The finger-lever hand, with its finger (a rectangle) and the finger's cover (a group), all three
    // handed over by the screen's builder.
    engine::Handle<engine::RectTransform> Hand;
    engine::Handle<engine::RectTransform> HandFinger;
    engine::Handle<engine::CanvasGroup> HandCover;
    // Its width is the distance views slide.
    engine::Handle<engine::RectTransform> Mask;
    engine::Handle<KivoCanvasAnimator> KivoPump;
    engine::Handle<AirstrikeStarCounter> StarCounter;
    engine::Handle<engine::GameObject> StealthPanel;
    engine::Handle<engine::Text> NameCreateText;
    engine::Handle<engine::Text> ProfileNameText;
    engine::Handle<engine::Text> WaitingText;
    engine::Handle<engine::ScrollRect> FriendScroller;
    engine::Handle<engine::ScrollRect> FartScroller;
    engine::Handle<engine::ScrollRect> NotificationScroller;
    // Templates of the rows: friend ("Text", "TextB", a button, "RemoveBtn", an AirstrikeFriend), group
    // ("Text", "TextB", "Group/Text", a button, an AirstrikeFart) and strike log ("Image", "Text",
    // "Text/Time"). Friend and group rows have a background image on the row itself.
    std::string FriendTemplate;
    std::string FartTemplate;
    std::string NotificationTemplate;
    std::shared_ptr<engine::Sprite> SentSprite;
    std::shared_ptr<engine::Sprite> ReceivedSprite;

    // Constants ---------------------------------------------------------------------------------------

    static constexpr int DefaultFartGroupCost = 50;
    static constexpr const char* FartMachineSfx = "airstrike-fart-machine-loop";
    static constexpr const char* IntroKey = "intro-airstrike";
    static constexpr const char* DefaultDisplayName = "WobzelUser";
    static constexpr const char* NamePlaceholder = "Enter Display Name...";
    static constexpr int NameLimit = 16;
    // Real seconds the screen waits for an invite link and for a send's answer.
    static constexpr double LinkTimeoutSeconds = 10.0;
    static constexpr double SendTimeoutSeconds = 15.0;
    // Anchored places of the panels: hidden and shown.
    static constexpr float HiddenHandX = -375.0f;
    static constexpr float ShownHandX = 306.0f;
    static constexpr float HiddenProfileY = 550.0f;
    static constexpr float ShownProfileY = -30.0f;
    static constexpr float HiddenDealtItX = 447.0f;
    static constexpr float ShownDealtItX = 647.0f;
    static constexpr float HiddenSendY = -450.0f;
    static constexpr float ShownSendY = -73.5f;
    // The finger lever's travel (anchored x): at rest, where the cover is gone, where it sends, its end.
    static constexpr float RestFingerX = 430.5f;
    static constexpr float RestFingerY = 60.3f;
    static constexpr float ClearCoverX = 450.0f;
    static constexpr float SendFingerX = 524.0f;
    static constexpr float MaxFingerX = 525.0f;

    // State -------------------------------------------------------------------------------------------

    bool machineEnabled = false;
    bool isProfileShowing = false;
    bool isDealtItShowing = false;
    bool isSendShowing = false;
    bool isHandShowing = false;
    bool displayNameLoaded = false;
    bool isWaitingToCheckNotifications = false;
    engine::Handle<engine::CanvasGroup> currView;
    std::shared_ptr<engine::OnScreenKeyboard> mobileKeyboard;
    std::optional<AirstrikeData> airstrikeData;
    std::vector<engine::Handle<AirstrikeFriend>> friendList;
    engine::Handle<AirstrikeFriend> selectedFriend;
    std::vector<engine::Handle<AirstrikeFart>> fartList;
    engine::Handle<AirstrikeFart> selectedFartGroup;
    bool isSending = false;
    bool isSendComplete = false;
    bool isAnimComplete = false;
    bool isFingerDown = false;
    engine::Vec2 startDrag;
    engine::Vec2 startFinger;

private:
    // What a running send took from the selection, kept until the answer.
    struct PendingSend {
        std::string friendId;
        std::string friendName;
        std::string groupId;
        int cost = 0;
        bool answered = false;
        // The bridge's number of the send (0 until SendFCM returned it).
        std::uint64_t send = 0;
    };
    // A send that timed out and whose answer is still out when a later one begins. Its kept price is
    // settled by the backend's count at that moment; when the count had it as never gone out, an answer
    // that says it went out pays it then.
    struct LateSend {
        std::uint64_t send = 0;
        int cost = 0;
        bool unpaid = false;
    };

    // A group seen and touched, or neither, at once.
    static void ShowAtOnce(engine::CanvasGroup* group, bool shown);
    // The profile and dealt-it panels and the hand in place (shown) or out of the way, at once.
    void PanelsAtOnce(bool shown);
    // The machine off: loop and pump stopped, the switch showing "Off".
    void ApplyOffLook();
    // The machine on: loop and pump running, the switch showing "On".
    void ApplyOnLook();
    // Both name labels.
    void SetNameLabels(const std::string& text);
    // The per-frame check of the stored display name.
    void CheckDisplayName();
    // The per-frame check of the open keyboard.
    void CheckKeyboard();
    // Ends a wait for the backend that took too long.
    void CheckTimeouts();
    engine::CanvasGroup* FindView(const std::string& name) const;
    // The header image group of a list view; null for other views.
    static engine::CanvasGroup* HeaderOf(engine::CanvasGroup* view);
    float SlideWidth() const;
    // Ends the running send after its answer or its time-out: the strike log on success, else the
    // counter back at the balance.
    void EndSend(bool success);
    // The hand animation of a send.
    void PlayHandSequence(bool skipFingerPull);
    engine::RectTransform* Finger() const;
    engine::CanvasGroup* Cover() const;
    void Bind();
    void Unbind();

    // The bridge whose events are bound, and the bindings.
    engine::Handle<FirebaseManager> boundBridge;
    std::vector<engine::EventToken> bridgeTokens;
    engine::EventToken fingerDownToken = 0;
    engine::EventToken fingerUpToken = 0;
    // Real time at which the screen gave up waiting for the invite link (none while not waiting).
    std::optional<double> linkDeadline;
    std::optional<double> sendDeadline;
    std::optional<PendingSend> pendingSend;
    std::optional<LateSend> lateSend;
};
