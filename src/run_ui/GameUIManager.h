#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Event.h"
#include "engine/base/Handle.h"
#include "engine/base/Math.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "gameplay/RunHud.h"
#include "presentation/TapActions.h"

namespace engine {
class GameObject;
class SpriteAnimator;
class TappableItem;
class TextMesh;
class Transform;
} // namespace engine

class EndScreenManager;
class HighscorePanel;
class MonsterTruck3;
class PedalAnimator;

// The run scene's HUD controller: the pause and help buttons, the run distance, the run's star
// counter, the bean can, the ticket, the starter bike's pedal button and the truck's pedals. Every
// frame it has the run's ledger count the character's progress down the hill and shows the run
// distance; every button of the
// run scene ends in its click dispatcher; it pauses and resumes the run, shows the help screen and the
// first-time tutorial popups, and slides the HUD out at game over and back in. The "Game" scene builds
// it with its HUD; one per run scene, reached through `instance`, and by the run's own classes through
// the RunHud interface it answers.
class GameUIManager : public engine::Component, public RunHud {
public:
    // Becomes the instance.
    void Awake() override;
    // Wires the HUD buttons.
    void OnEnable() override;
    // Records the homes, hides what starts hidden, starts the run's analytics.
    void Start() override;
    // Distance digits, bean can, pedals, run distance, tutorial swipe.
    void Update() override;
    // Unwires the HUD buttons.
    void OnDisable() override;
    // A reset of the tutorials asked for on the help screen happens here.
    void OnDestroy() override;
    // Leaving the app pauses the run.
    void OnApplicationPause(bool paused) override;

    // The HUD of the loaded run scene; none elsewhere.
    static engine::Handle<GameUIManager> instance;
    // Debug switch: hides the HUD and the achievement banners.
    static inline bool debugHideUI = false;
    // The help screen's reset button was pressed; the tutorials reset when the run scene is left.
    static inline bool resetTutorialNextSession = false;

    // HUD in and out --------------------------------------------------------------------------------

    // Slides the whole HUD out (the stars too when `hideStars`) and stops its buttons.
    void HideUI(bool hideStars) override;
    // Slides the HUD back in and wires its buttons again.
    void ShowUI() override;
    // The ticket, the bean can, the tap meter and the pedals out (the truck pedals too when `hideTruck`).
    void HideBottomUI(bool hideTruck) override;
    // The bean can back in, with the tap meter, the truck pedals (when `showTruck`) or the ticket.
    void ShowBottomUI(bool showTruck) override;
    // The truck's pedals in and wired.
    void ShowTruckPedals() override;
    // The truck's pedals out and unwired.
    void HideTruckPedals() override;
    // The starter bike's pedal button out for the rest of the run.
    void HidePedals() override;
    // The star counter in front of popups, or back.
    void ShowStars() override;
    void HideStars() override;
    // Shows the ticket (at once or sliding up over 1 s) or hides it.
    void UpdateTicketCount(bool hasTicket, bool immediate) override;
    // Unfreezes the world through the run object.
    void ResumeWorld() override;

    // Pause and help --------------------------------------------------------------------------------

    // Freezes the run behind the pause overlay; refused when paused, slid out or in a tutorial.
    void PauseGame();
    // Back from the pause overlay; refused in a tutorial.
    void ResumeGame();
    // The help screen over the frozen run; refused in a tutorial.
    void ShowHelpScreen();
    // Closes the help screen and unfreezes the run.
    void HideHelpScreen();

    // Leaving and the record of the run --------------------------------------------------------------

    // Before leaving the run scene: the looping scream stops.
    void ExitSceneCleanup();
    // The run-end analytics record.
    void LogRunEnd(bool didFinish);
    // Turns the pedal button's art by `delta` seconds of full-rate pedalling.
    void UpdatePedals(float delta);
    // Asks the server for the time and shows the gift badge `counter` when a gift is due.
    void CheckGift(engine::GameObject* counter);
    // The gift decision for a server reply's time: none (a failed download) hides the badge.
    void ApplyGiftTime(engine::GameObject* counter, std::optional<std::int64_t> serverUnixSeconds);

    // Buttons -----------------------------------------------------------------------------------------

    // What a tap on one run-scene button does. The builders that make the run screen's buttons set one
    // per button name as they build the screen, popups copied from templates later included. The run
    // screen honours the tap sound (the pedal button taps silently), the first-drop hint and the slow
    // hold; a button's press look is chosen where the button is wired.
    using ButtonAction = TapAction<GameUIManager>;
    // Sets what a tap on a button object named `buttonName` does, replacing an earlier action.
    void SetButtonAction(const std::string& buttonName, ButtonAction action);
    // The action set for a button object's name, or none.
    const ButtonAction* ActionOf(const std::string& buttonName) const;
    // The click dispatcher every run-scene button is wired to, under the name other code calls. It
    // runs the action set for the pressed button's object name; a name without one only plays the
    // tap sound.
    void HandleClick(engine::TappableItem& item);
    // Press feedback of plain buttons (a button whose action says so also slows the game while held).
    void HandleDown(engine::TappableItem& item);
    void HandleRelease(engine::TappableItem& item);
    // Press feedback of tinted buttons.
    void HandleBtnDown(engine::TappableItem& item);
    void HandleBtnRelease(engine::TappableItem& item);
    // Press feedback of grey buttons.
    // Kept: an operation callers may use, though nothing calls it yet.
    void HandleGrayBtnDown(engine::TappableItem& item);
    void HandleGrayBtnRelease(engine::TappableItem& item);
    // The truck's pedals.
    void PedalBtnDown(engine::TappableItem& item);
    void PedalBtnUp(engine::TappableItem& item);
    // Wires click, down and release to the dispatcher and the plain or the tinted press feedback.
    void AssignButtonHandle(engine::TappableItem* item);
    void RemoveButtonHandle(engine::TappableItem* item);
    void AssignButtonHandleBtn(engine::TappableItem* item);
    void RemoveButtonHandleBtn(engine::TappableItem* item);

    // Button actions ----------------------------------------------------------------------------------

    // Leaves for a new run of the "Game" scene.
    void RestartRun();
    // The help screen's reset: the tutorials start over from the next run scene; a run still under
    // 2 ft restarts at once.
    void ResetTutorialTips();
    // Leaves the run for the title.
    void GoHome();
    // Leaves the run for the store.
    void GoToStore();
    // Leaves the run for the theatre.
    void GoToTheatre();
    // Leaves the run for the theatre, which plays its latest episode.
    void WatchLatestVideo();
    // The end screen's replay share, which only counts the press.
    void PressShareReplay();
    // The end screen's rewarded video, when one is cached.
    void WatchEndAd();
    // The rescue offer's buttons: buy the rescue, give up, or watch a video for a free rescue.
    void BuyRescue();
    void RefuseRescue();
    void WatchRescueAd();

    // Bean can, stars and help boost ----------------------------------------------------------------------

    // Slides the bean can in, once.
    void ShowBeanUI() override;
    // The bean tutorial was answered: the teaser ends and the count comes up.
    void ShowBeanCount();
    // Shows the beans held ("x" and the count, or the infinity sign with the infinite bean).
    void UpdateBeanCount(int count) override;
    // Opens the lid to count / total; a total of 0 or less keeps it closed.
    void UpdateBeanLid(int count, int total) override;
    // Beans fly into the can (earned) or out of it (spent).
    void AnimateBean(bool beansGoingIn) override;
    // An empty can blinks for 2 s.
    void DoFlashBeans() override;
    // The death-clock bob with a swipe hint, and its end.
    void ShakeBean() override;
    void ShakeBeanOff() override;
    // Shows the run's star count (the counter runs up to it); the run's ledger keeps the count.
    void SetStars(int value) override;
    // The run's stars as the run's ledger holds them; 0 without a run.
    int starsEarned() const;
    // Early in a run, once: drops an asteroid shower or a bomb next to the character. Returns what was
    // dropped, or none.
    std::optional<std::string> AttemptHelpBoost() override;
    // The character is back from space: its asteroid hits of that trip start again from 0.
    void DebugResetAsteroidHit() override;
    // Asteroid hits in the current trip to space.
    int asteroidHitCount = 0;

    // Tutorials ---------------------------------------------------------------------------------------

    // Shows the tutorial popup `type` once, after `delay` seconds, with its icon.
    void RunTutorial(const std::string& type, const std::string& icon, float delay,
                     bool centeredIcon) override;
    // Closes the tutorial that is up; a non-zero swipe `direction` gives a free bean boost that way.
    void HideTutorial(engine::Vec2 direction);
    // The popup has appeared and watches for a swipe.
    void EnableTutorial();
    // Destroys a closed popup.
    void DisableTutorial(engine::GameObject* popup);
    // The hand with clip `anim` rising to (customX, customY) turned by customRot degrees; and away.
    void ShowTutorialHand(const std::string& anim, float customX, float customY, float customRot);
    void HideTutorialHand();

    // Death wheel -------------------------------------------------------------------------------------

    // Game over with a ticket: the wheel music, the wheel created above the screen and dropped in after
    // 2 s; the hill's stars vanish meanwhile.
    void ShowDeathWheel() override;
    // The wheel has paid: the run's music, the falling prize's whistle, the wheel slides up and goes.
    void HideDeathWheel() override;
    // Ends of the wheel's slides: it turns on when down, and is destroyed when up.
    void DeathWheelShowComplete();
    void DeathWheelHideComplete();
    // After `delay` seconds of game time, hides (true) or gives back (false) every star pickup.
    engine::Routine DeathWheelHideShowStars(bool state, float delay);

    // Rescue offer ------------------------------------------------------------------------------------

    // Game over with enough run stars: the offer to pay, watch a video or give up, with a 10 s countdown.
    void ShowRescueScreen() override;
    // Closes the offer (the character's rescue or death calls it): the buttons shrink, it fades and goes.
    void HideRescueScreen() override;
    // Writes the whole seconds left into the countdown text (only when they changed).
    void UpdateRescueTimer();
    // The countdown ran out: the run ends as if the player gave up, without the button's sound.
    void RescueTimerComplete();
    // Wires one offer button and brings it in: it grows after 0.5 s and drops into place after
    // `moveDelay` seconds.
    void InitRescueButton(engine::Transform* button, float moveDelay);
    // Unwires one offer button and shrinks it away.
    void RemoveRescueButton(engine::Transform* button);
    // Destroys the faded offer.
    void KillRescueScreen();

    // Rewarded videos ---------------------------------------------------------------------------------

    // What the next finished video pays.
    enum class RewardAdState {
        REWARD_STARS = 0,
        REWARD_WHEEL = 1,
        REWARD_RESCUE = 2,
    };
    // Starts a rewarded video behind the ad fade with the sound off; its answer comes to
    // HandleRewardResult.
    void ShowRewardedAd();
    // The video's answer: fade and sound back, then the respin, the free rescue or the bonus stars when
    // it paid, or the held countdown goes on when it did not.
    void HandleRewardResult(bool success);
    // Called every frame once the end screen is up: re-checks the video's readiness every 5 s of game
    // time (the first on the first frame) until one is ready.
    void CheckAdCacheTimer();

    // End of the run ----------------------------------------------------------------------------------

    // Settles the run once (bests, stars, plays, the episode unlock, saves and reports) and starts the
    // end screen's reveal after `delay` seconds; a second call is ignored.
    void ShowEndScreen(float delay) override;
    // At the camera's pan-up: frees the character's art and the hill's leftovers.
    void FreeMemoryAtLevelEnd();
    // The end buttons pop in, with the sound tray, the share button, the episode popup, the first-drop
    // hand and the gift badge. Once per run, only after the settlement.
    void ShowEndButtons();
    // Wires an end button and pops it in after `showDelay` seconds.
    void SetShowButton(engine::Transform* button, float showDelay);
    // The episode-unlocked popup: open (when this run unlocked one), close, and its removal.
    void ShowVideoScreen();
    void HideVideoScreen();
    void KillVideoScreen();
    // Sets the end screen's video button by whether a rewarded video is ready (reported when
    // `shouldLog`); a ready video also marks the game online.
    void CheckCachedRewardedVideo(bool shouldLog);
    // The label of the first bound the value lies below, else the last label: the run's stars and
    // distance as the "Completed Run" report buckets them.
    static std::string StarsBucket(int stars);
    static std::string DistanceBucket(int feet);

    // Best-score panel and score post -----------------------------------------------------------------

    // Opens the panel over the end screen.
    void ShowHighscore();
    // Shows the distance and wires the panel's buttons (the close button too unless `ignoreClose`).
    void EnableHighscore(bool ignoreClose);
    // Unwires the panel's submit and share buttons (the close button too unless `ignoreClose`).
    void DisableHighscore(bool ignoreClose);
    // Closes the panel; when it has faded the end buttons come.
    void HideHighscore();
    // Destroys the panel and brings the end buttons.
    void KillHighscore();
    // Saves the initials, submits and posts the best, then closes the panel.
    void SubmitScore();
    // What a submit does within the tap: initials saved, leaderboard, post started, panel closed.
    void SubmitHighscore();
    // One attempt of the score post after `delay` seconds of real time, then the retries after it; runs
    // on this controller and ends with the scene.
    engine::Routine DoScoreSubmit(std::string playerName, int score, std::string hash, float delay);
    // The share sheets of the panel and of the end screen.
    void ShareScore();
    void ShareEnd();
    // The score post's form fields and address for `hill` (0 or 1); none without a host.
    static std::optional<std::string> ScorePostUrl(int hill);
    // The post's digest: MD5 of the initials, the score and the salt.
    static std::string ScoreHash(const std::string& initials, int score, const std::string& salt);

    // The end screen's copy sources, inactive; the run scene builds them.
    engine::Handle<engine::GameObject> EndScreenTemplate;
    engine::Handle<engine::GameObject> VideoScreenTemplate;
    engine::Handle<engine::GameObject> HighscoreTemplate;
    // The end screen, the episode popup and the best-score panel while they are up.
    engine::Handle<engine::GameObject> endscreen;
    engine::Handle<EndScreenManager> endScreenManager;
    engine::Handle<engine::GameObject> videoscreen;
    engine::Handle<engine::GameObject> highscorescreen;
    // The end screen's sound tray (slid in with the end buttons).
    engine::Handle<engine::GameObject> soundTray;
    // This run unlocked a theatre episode; the episode popup clears it.
    bool didUnlockVideo = false;
    bool didSetupEndScreenButtons = false;
    // The panel is on its way out; its buttons no longer act.
    bool isHighscoreClosing = false;
    // This run is celebrated as a new best (the panel opens after the reveal).
    bool isHighscoreRun = false;
    // A rewarded video was ready at the last check; seconds to the next check.
    bool adIsCached = false;
    float adCacheCheckTimer = 0.0f;
    // Seconds between two readiness checks of the end screen's video.
    static constexpr float AdCacheCheckSeconds = 5.0f;
    // What the next finished video pays.
    RewardAdState rewardAdState = RewardAdState::REWARD_STARS;
    // A video was asked for and has not answered yet.
    bool isWaitingForReward = false;
    // Real seconds after which an unanswered video gives the sound back (as the ad fade's own backup).
    static constexpr float RewardSoundBackupSeconds = 15.0f;

    // The death wheel's template and the wheel while it is up; the space the wheel lives in (its own
    // layer and camera, at a scale that suits the physics: a hundredth of a HUD unit).
    std::string DeathWheelTemplate = "DeathWheel";
    engine::Handle<engine::GameObject> deathwheel;
    engine::Handle<engine::Transform> DeathWheelSpace;
    static constexpr float DeathWheelSpaceScale = 0.01f;
    // The rescue offer's template and the offer while it is up.
    std::string RescueScreenTemplate = "RescueScreen";
    engine::Handle<engine::GameObject> rescuescreen;
    // Seconds left on the offer, from 10 to 0; the countdown tween (paused while a video plays) and the
    // tween that drops the hanging creature in.
    float rescuetimer = 0.0f;
    engine::Tween rescuetween;
    engine::Tween rescuemovetween;
    static constexpr float RescueSeconds = 10.0f;
    // Debug builds and scripted runs: the back key ends the run at once, as a stop would.
    static bool debugEndOnBackKey;

    // Scene references ------------------------------------------------------------------------------------

    engine::Handle<engine::Transform> PauseButton;
    engine::Handle<engine::Transform> HelpButton;
    engine::Handle<engine::Transform> Distance;
    engine::Handle<engine::Transform> Stars;
    engine::Handle<engine::Transform> Beans;
    engine::Handle<engine::TextMesh> distanceText;
    engine::Handle<engine::TextMesh> unitText;
    engine::Handle<engine::GameObject> Ticket;
    engine::Handle<engine::Transform> TicketShowPos;
    engine::Handle<engine::Transform> TicketHidePos;
    engine::Handle<engine::Transform> PedalButton;
    engine::Handle<engine::TappableItem> truckBrake;
    engine::Handle<engine::TappableItem> truckGas;
    // HUD buttons wired while the HUD is active.
    std::vector<engine::Handle<engine::TappableItem>> items;
    // Shown while paused; holds "ResumeButton".
    std::vector<engine::Handle<engine::GameObject>> PauseOverlay;
    // The help screen with "CloseHelpButton" and "ResetTutorialButton".
    engine::Handle<engine::GameObject> HelpOverlay;
    engine::Handle<engine::Transform> MiddleContainer;
    engine::Handle<engine::Transform> LowerLeftContainer;
    engine::Handle<engine::Transform> LowerRightContainer;
    engine::Handle<engine::Transform> TopContainer;
    engine::Handle<engine::TextMesh> StarText;
    engine::Handle<engine::TextMesh> BeanText;
    engine::Handle<engine::Transform> BeanLid;
    engine::Handle<engine::Transform> beanStar;
    // Inactive popup the tutorials copy.
    engine::Handle<engine::GameObject> TutorialTemplate;
    engine::Handle<engine::GameObject> TutorialHand;

    // State ---------------------------------------------------------------------------------------------

    engine::Vec3 PauseButtonHome;
    engine::Vec3 DistanceHome;
    engine::Vec3 StarsHome;
    engine::Vec3 BeansHome;
    engine::Vec3 TruckBrakeHome;
    engine::Vec3 TruckGasHome;
    bool movedDistanceToFit = false;
    // The HUD is slid out (game over); pausing is refused.
    bool uiHidden = false;
    // The star count the counter runs toward, and its value now.
    int shownStars = 0;
    int currentStars = 0;
    bool helpBoostedThisRun = false;
    bool replayOnForThisSession = false;
    engine::Handle<PedalAnimator> PedalButtonAnim;
    // The end screen of this run is up; the end screen sets it.
    bool isEndOfGame = false;

    // Bean can.
    bool beanShow = false;
    bool isAnimatingBeans = false;
    bool beansEjecting = false;
    // Seconds; spawns flying beans and holds the lid open after an animation.
    float beanTimer = 0.0f;
    engine::Tween BeanTween;
    engine::Tween starTween;
    // Lid opening, 0 (closed) to 1 (60 degrees).
    float BeanLidPercent = 0.0f;
    bool beanShaking = false;
    float beanAlpha = 1.0f;
    std::array<float, 2> beanAlphaCycle{1.0f, 0.25f};
    int beanAlphaIndex = 0;
    // Seconds to the next blink step.
    float beanflashTimer = 0.25f;
    bool isBeanFlashing = false;

    // Tutorials.
    bool isTutorial = false;
    bool isTutorialInput = false;
    std::string tutorialInputType;
    engine::Handle<engine::GameObject> tutorial;
    engine::Handle<engine::SpriteAnimator> handAnim;
    bool isInput = false;
    engine::Vec2 startInput;
    // Screen point (pixels) where the touch began; the swipe length is measured from it.
    engine::Vec2 startInputScreen;
    // Finger travel that answers the bean tutorial, in reference pixels (the screen scaled to 720
    // pixels high), as for the character's own swipes.
    float swipeThreshold = 100.0f;

    // Lid turn per frame and the blink period.
    static constexpr float lidOpenDegrees = 60.0f;
    static constexpr float lidFlipDegrees = 110.0f;
    static constexpr float beanFlashStep = 0.25f;
    static constexpr float beanFlashSeconds = 2.0f;

private:
    // One wired button: its item and its handlers, which go when the wiring goes.
    struct Wiring {
        engine::Handle<engine::TappableItem> item;
        engine::SubscriptionList handlers;
    };
    void Wire(engine::TappableItem* item, bool tinted);
    void Unwire(engine::TappableItem* item);
    void WireItems();
    void UnwireItems();
    MonsterTruck3* AttachedTruck() const;
    void SetHudShown(bool shown);
    void SetTapMeterColor(engine::Color color);

    void BeanTeaser();
    void UpdateBeanCan(float dt);
    void UpdateBeanFlash(float dt);
    void SpawnFlyingBean(int spawnIndex, bool out);
    void UpdateStarCounter();
    engine::Routine FlashBeans();

    engine::Routine ShowTutorial(std::string type, std::string icon, float delay, bool centeredIcon);
    void PlaceTutorial(engine::GameObject& popup, const std::string& type, bool centeredIcon);
    void UpdateTutorialSwipe();
    engine::Vec2 TouchWorld() const;
    // A screen point (pixels) in the main camera's world.
    engine::Vec2 ScreenToWorld(engine::Vec2 screen) const;
    float ScreenHeight() const;

    void StartReveal(float delay, int starsInit, int distanceStars, int oldHighscore);
    // One attempt of the score post after `delay` seconds of real time, and the retries after it.
    void Share(const char* eventName, const char* titleKey);
    // The parts of the best-score panel shown now; none without one.
    HighscorePanel* HighscoreParts() const;

    engine::Routine RewardSoundBackup(int ticket);
    engine::Transform* EnsureDeathWheelSpace();
    void LogShark(const char* eventName, int distance);
    engine::Transform* RescueChild(const std::string& path) const;

    // Numbers the video requests, so a late backup of an earlier one does nothing.
    int rewardTicket = 0;
    std::vector<Wiring> wirings;
    std::vector<Wiring> pedalWirings;
    // The button actions by button object name, set by the screen's builders.
    TapActionTable<GameUIManager> buttonActions;
    engine::EventToken pedalClick = 0;
};
