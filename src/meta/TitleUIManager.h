#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "presentation/TapActions.h"

namespace engine {
class GameObject;
class SkeletalFigure;
class TappableItem;
class TextMesh;
class ToolkitSprite;
class Transform;
} // namespace engine

class ConstantRotation;
class StarCounterPlus;
class TextBoxLocalizer;

// One prop or button that the intro flies in and the instant layout puts in place.
struct TitleAnimationData {
    // The transform to place.
    engine::Handle<engine::Transform> Object;
    // Its target: world position, rotation and local scale.
    engine::Handle<engine::Transform> Destination;
    engine::Ease EasingType = engine::Ease::InOutCubic;
    // Start delay as a share of the move time.
    float DelayPercent = 0.0f;
};

// The home screen, on the "Title" scene. It lays the screen out for the screen shape, flies the props
// in on the first title of an app run (and places them at once on later visits), shows the star total,
// the store and theatre badges and the current hill's name, switches between the two hills with their
// sliding and swinging scenery, and routes every tap of its buttons and props. Once laid out it runs the
// start-up popups one at a time: the rating prompt, the daily gift, the gifts push messages brought.
// A new manager comes with every visit; other scenes reach it through `instance`.
class TitleUIManager : public engine::Component {
public:
    TitleUIManager();

    // Becomes the instance and turns the toolkit's input on.
    void Awake() override;
    // Gives every item the tap handler and (props and the poster aside) the press feedback.
    void OnEnable() override;
    // Removes both again.
    void OnDisable() override;
    // Lays the screen out, starts the music and the intro or the instant layout.
    void Start() override;
    // Counts the hill-switch time-out down and keeps the input-blocking overlays hidden while input is on.
    void Update() override;
    void OnDestroy() override;

    // The live title manager; none once the title scene has gone.
    static engine::Handle<TitleUIManager> instance;

    // Whether the hidden debug taps act (the progress wipe code over the props and the tutorial reset
    // button). Set from the build's debug switch: on in debug builds, off in release builds. Tests set it.
    static bool debugTools;
    // The debug build setting: whether the debug taps are compiled in as on.
    static bool DebugToolsBuildDefault();
    // The stored wipe code of the build: seven prop names (empty names when the build's code is malformed).
    static std::array<std::string, 7> DeleteCodeBuildSetting();

    // Spin speed of the wheels, degrees per second.
    static constexpr float TitleAnimationRotateSpeed = 20.0f;
    // Time scale of the pedalling figure.
    static constexpr float TitleAnimationBikeSpeed = 0.8f;

    // Values and layout ----------------------------------------------------------------------

    // Recounts both badges without animation and the star total to the balance (after a cloud reload).
    void RefreshAllValues();
    // Shows the star total: `forceStars`, or the balance for -1; counts to it over 0.5 s.
    void UpdateStarCount(int forceStars);
    // Writes the tally with thousands separators into the text.
    static void UpdateTally(engine::TextMesh* txt, int tally);
    // True on hill 1, and on hill 2 once "unlocked_hill2" is set (the title sets it at start).
    bool CheckForCanPlay() const;
    // Whether a play button may be shown: CheckForCanPlay.
    bool CanShowPlayButton() const { return CheckForCanPlay(); }
    // Sets "unlocked_hill2"; asks for a cloud save when it was not set yet.
    void CheckForUnlockHill2();
    void UnlockHill2();
    // Turns the toolkit's input on and hides BlockFade.
    void EnableInputs();
    // Hides the full-screen fade.
    void DisableFade();
    // Places both backdrops for the current hill without animation.
    void SetWorld();
    // The intro: fades in, shows 0 stars, flies every TitleAnimation entry in, fades the arrows in,
    // counts the stars up and starts the popup chain.
    engine::Routine TitleAnimate();
    // The instant layout of later visits; ends by starting the popup chain.
    void TitleInstant();
    // The hill switch; ignored while worldSwitchTimeout runs.
    void TransitionWorld();
    // What a tap on one of the title's items does; the title's builder gives each item its own as it
    // makes it. The title honours the tap sound (the props tap silently) and the press look: an item
    // shrinks while pressed unless its action says none.
    using ClickAction = TapAction<TitleUIManager>;
    // Sets what a tap on an item object named `itemName` does, replacing an earlier action.
    void SetClickAction(const std::string& itemName, ClickAction action);
    // The tap handler every item is wired to, under the name other code calls. It runs the action set
    // for the tapped item's object name; an item without one only plays the tap sound.
    void HandleClick(engine::TappableItem& clickedItem);
    // The items' actions: the scenes the title opens (each with its track event), the more-apps
    // panel, the sweepstakes poster, the hill switch and the debug tutorial reset.
    void OpenGame();
    void OpenStore();
    void OpenAchievements();
    void OpenAirstrike();
    void OpenTheatre();
    void OpenMoreApps();
    void OpenSweepstakes();
    void SwitchHill();
    void DebugResetTutorial();
    // Feeds the hidden wipe code with a prop's name (debug builds only).
    void EnterDeleteCode(const std::string& value);
    // Writes "REPLAY ON" or "REPLAY OFF" into the first text under the item.
    static void SetReplayButton(engine::TappableItem& button);
    // Kept for the scene data; the arrows do not change.
    void InitHillArrow() {}
    void FlipHillArrow() {}
    void SetHillArrowText() {}
    void FinishArrowTween() {}

    // Popup chain ----------------------------------------------------------------------------

    // First step of the chain: the rating prompt when it is due, else on to the gift check.
    void CheckRatePopup();
    // The popups, created from their templates under MiddleContainer. A popup of the chain whose
    // template is missing reports its closing at once, so the chain goes on.
    void ShowRatePopup();
    void ShowGiftPopup();
    void ShowNotificationGiftPopup();
    void ShowSettingsPopup();
    // Chooses the next step after the popup named `value` closed ("None" ends the chain).
    void NextPopup(const std::string& value);
    // The daily-gift check against the server's clock.
    engine::Routine CheckGift();
    // The push-message gift check.
    void CheckNotificationGift();
    // Lets the title's items take taps again.
    void EndPopups();

    // Scene data -------------------------------------------------------------------------------

    std::vector<TitleAnimationData> TitleAnimation;
    // Every button and tappable prop; their taps go to HandleClick.
    std::vector<engine::Handle<engine::TappableItem>> items;
    engine::Handle<engine::SkeletalFigure> WobzelFigure;
    engine::Handle<ConstantRotation> WobzelRotate1;
    engine::Handle<ConstantRotation> WobzelRotate2;
    // Moved for the screen shape.
    engine::Handle<engine::Transform> FrontCactusLeft;
    engine::Handle<engine::Transform> settingsBtn;
    engine::Handle<engine::Transform> settingsDestBtn;
    // The sweepstakes poster.
    engine::Handle<engine::GameObject> Sweepstakes;
    // Blocks the title's items while the intro and the rating prompt run.
    engine::Handle<engine::GameObject> InputBlocker;
    // An input-blocking overlay, hidden whenever input is on.
    engine::Handle<engine::GameObject> BlockFade;
    // The full-screen fade the intro fades out.
    engine::Handle<engine::ToolkitSprite> Fade;
    // The star total when there is no star counter.
    engine::Handle<engine::TextMesh> TotalStarText;
    // The value TotalStarText shows while it counts.
    int currentStars = 0;
    engine::Tween starTween;
    engine::Handle<StarCounterPlus> starCounter;
    // The world header: the current hill's name.
    engine::Handle<TextBoxLocalizer> WorldText;
    // Parent of every popup.
    engine::Handle<engine::Transform> MiddleContainer;
    engine::Handle<engine::GameObject> MoreAppsBtn;
    engine::Handle<engine::GameObject> StoreCounter;
    engine::Handle<engine::GameObject> TheatreCounter;
    // The hill-switch arrows (white) and their labels (black), faded by alpha.
    std::vector<engine::Handle<engine::ToolkitSprite>> hillArrows;
    std::vector<engine::Handle<engine::TextMesh>> hillArrowTexts;
    // Per hill (index = hill): sprites that fade with it, scenery that swings, scenery that slides.
    std::vector<engine::Handle<engine::Transform>> spriteParts;
    std::vector<engine::Handle<engine::Transform>> rotatingParts;
    std::vector<engine::Handle<engine::Transform>> slidingParts;
    // The backdrops of hill 1 and hill 2.
    engine::Handle<engine::Transform> backgroundPart1;
    engine::Handle<engine::Transform> backgroundPart2;
    // How far apart the backdrops lie: backgroundPart2's authored local x, read at start.
    float centerDistance = 0.0f;
    // Seconds of the hill switch (the economy's switch time when the manager is created).
    float bgTransitionTime;
    engine::Ease bgTweenEase = engine::Ease::OutQuart;
    // Seconds before another hill switch is accepted.
    float worldSwitchTimeout = 0.0f;
    // The last prop taps, oldest first, at most as many as the code.
    std::vector<std::string> currDeleteCodeSequence;
    std::array<std::string, 7> deleteCodeSequence;

    // Templates and the popups last created of each kind.
    std::string ratePopupTemplate = "RatePopup";
    std::string giftPopupTemplate = "GiftPopup";
    std::string notificationPopupTemplate = "NotificationPopup";
    std::string settingsPopupTemplate = "SettingsPopup";
    engine::Handle<engine::GameObject> ratepopup;
    engine::Handle<engine::GameObject> giftpopup;
    engine::Handle<engine::GameObject> notificationpopup;
    engine::Handle<engine::GameObject> settingsPopup;

private:
    void UnhookItems();
    // Puts every TitleAnimation entry at its destination at once.
    void PlaceAtDestinations();
    // Creates a popup from its template under MiddleContainer; none when the template is not built.
    engine::GameObject* CreatePopup(const std::string& templateName, const std::string& objectName, float z);
    // The items' actions by item object name, set by the title's builder.
    TapActionTable<TitleUIManager> clickActions;
    // The items' tap subscriptions and press feedback, taken back when the screen is disabled.
    engine::SubscriptionList hooks;
};
