#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "meta/achievements/AchievementData.h"
#include "platform/http/HttpMessage.h"
#include "presentation/TapActions.h"

namespace engine {
class GameObject;
class ScrollableArea;
class TappableItem;
class TextMesh;
class ToolkitSprite;
} // namespace engine

namespace platform {
class GameService;
}

class TextBoxLocalizer;
struct TopListEntry;

// The controller of the "Achievements" scene. For the hill shown it lists the hill's achievements and
// then those of both hills, earned or locked with their star award; the player's own entry and personal
// best; and the hill's top list downloaded from the game web API once per visit. The hill can be cycled
// (own entry, best and headers follow; the two lists keep the hill the screen opened on). A toggle signs
// in to or out of the platform game service, another button opens the platform's achievements overlay,
// and the back button returns to the title. The first visit in an app run has the platform catch up on
// achievements earned in the game. Its references are set by the scene builder (AchievementsScene).
class AchievementsUIManager : public engine::Component {
public:
    // Listens to the cloud facility's initialisation and the end of sign-ins, wires the buttons and
    // starts the sign-in poll.
    void OnEnable() override;
    // Fills the own entry, the headers and the achievement list, runs the platform catch-up on the first
    // visit, and starts the top-list download and the server-date update.
    void Start() override;
    // Shows the top list's scroll arrows while there is more to see above or below.
    void Update() override;
    // Undoes OnEnable.
    void OnDisable() override;
    // Unloads the textures of the sign-in toggle's sprite collection.
    void OnDestroy() override;

    // Sprite of the sign-in toggle; the 2D collider on its object is the toggle's touch area.
    engine::Handle<engine::ToolkitSprite> GooglePlaySprite;
    // The buttons whose taps HandleClick receives.
    std::vector<engine::Handle<engine::TappableItem>> items;
    // Template of one achievement row: sprite "Border", texts "Title" and "Body", objects "Earned" and
    // "Locked", the award text at "Locked/Earnings".
    std::string AchievementItemPrefab = "AchievementItem";
    // Scroll area of the achievement list; rows go into its content container.
    engine::Handle<engine::ScrollableArea> AchievementScrollArea;
    // Template of one top-list row: texts "Player" and "Score".
    std::string LeaderboardItemPrefab = "LeaderboardItem";
    // Scroll area of the top list.
    engine::Handle<engine::ScrollableArea> LeaderboardScrollArea;
    // The own entry: texts "Player", "Score" and "NoScore".
    engine::Handle<engine::GameObject> PlayerLeaderboard;
    // Optional: the personal best in its text "PBNum".
    engine::Handle<engine::GameObject> PlayerPersonalBest;
    // Scroll hints of the top list.
    engine::Handle<engine::GameObject> TopArrow;
    engine::Handle<engine::GameObject> BottomArrow;
    // The hill's name above the list and above the top list; the top list's title.
    engine::Handle<TextBoxLocalizer> worldHeader;
    engine::Handle<TextBoxLocalizer> leaderWorldHeader;
    engine::Handle<TextBoxLocalizer> leaderHeader;
    // Language codes for which distances are shown as stored, without unit display ("" for none).
    std::string doNotLocalizeDistanceFor;

    // Hill shown: 0 or 1.
    int currentWorld = 0;
    // Distances get the localiser's unit display; cleared at start for the languages above.
    bool localizeUnits = true;
    // Row building: index of the next row, y of the first row and the step between rows (row units), and
    // the next border number (1 to 3).
    int offsetIndex = 0;
    float yStart = 605.0f;
    float yOffset = -290.0f;
    int itemBorder = 1;
    // The signed-in state the toggle last showed through the poll.
    bool lastCloudSignInState = false;

    // True once the platform catch-up has run in this app run.
    static bool achievementsResynced;

    // What a tap on one of the screen's buttons does. The screen's builder sets one per button object
    // name as it makes the button; a copy of the screen keeps them. The screen honours the tap sound;
    // its buttons shrink while pressed.
    using ButtonAction = TapAction<AchievementsUIManager>;
    void SetButtonAction(const std::string& buttonName, ButtonAction action);
    // True when a tap on the button object named `buttonName` does something.
    bool HasButtonAction(const std::string& buttonName) const;
    // The tap handler of the buttons, under the name other code calls: it plays the tap sound, then
    // runs the action set for the button's object name; any other item only plays the sound.
    void HandleClick(engine::TappableItem& tapped);
    // The back button's action: the title loads behind a fade.
    void GoBack();
    // The trophies button's action: the platform's own achievements overlay.
    void ShowAchievementsOverlay();
    // Shows hill `world` (0 or 1; anything else is ignored): own entry, best and both hill names.
    void UpdateWorld(int world);
    // The next hill, or the previous one when `backwards`; both wrap round.
    void SetToNextWorld(bool backwards);

    // The own entry: the day's best in daily-score mode, else the hill's last score post; "NoScore" when
    // there is none. Then the personal best.
    void SetupPlayerLeaderboard();
    // One row per achievement: the hill's table, then the both-hills table (61 rows), from the top.
    void SetupAchievements();
    // One achievement row under the list's content, named by the id, with the next border.
    void BuildAchievementItem(const std::string& id, const AchievementData& data);
    // Downloads the top list of the hill shown at start and lays out its rows (one try per visit). The
    // request is cancelled when the screen goes.
    engine::Routine SetupLeaderboard();
    // Fades a text in from alpha 0 to 1 over 0.5 s, easing out-cubic.
    static void AlphaIn(engine::TextMesh* text);

    // Makes the toggle touchable again and shows the signed-in state (alpha 1, or 0.25 signed out).
    void UpdateButtonText();
    // A tap on the toggle: it ignores taps until the state is shown again; signs out, or starts a sign-in.
    void SignInOut();
    // Starts a sign-in with automatic cloud load. The toggle takes taps again when the service reports the
    // end of the attempt, or after SignInAnswerSeconds without an answer.
    void SignIn();
    // Signs out and shows it.
    void SignOut();
    // Polls the signed-in state at once and every SignInPollSeconds; a change is shown.
    engine::Routine UpdateSignInState();

    // The GET of the hill's top list ("game_api_host" + "/scores/" + (world + 1) + "/?" + local-time
    // digits); none, with the error line, when no host is set.
    static std::optional<platform::HttpRequestData> TopListDownload(int world);
    // How many ". " go before the score so that player and score together reach `width`: the first n whose
    // width `widthWith(n)` is not below `width`, at most MaxDots, and none when widthWith(0) is 0 (no
    // font to measure with).
    static int DotLeaderCount(const std::function<float(int dots)>& widthWith, float width);
    // Sets the score text with its dot leader against the player text (row units).
    static void SetScoreWithDots(engine::TextMesh& player, engine::TextMesh& score,
                                 const std::string& scoreText, float width = DotLeaderWidth);
    // Cuts a text from its end until it is no wider than `width` (row units).
    static void ClipToWidth(engine::TextMesh& text, float width);
    // A distance for display: with unit display the localiser's, else as given.
    std::string DistanceText(const std::string& feet) const;
    std::string DistanceText(int feet) const;

    // Button names.
    static constexpr const char* BackButton = "BackButton";
    static constexpr const char* GamecenterButton = "GamecenterButton";
    static constexpr const char* GooglePlayButton = "GooglePlayButton";
    static constexpr const char* CycleWorldForwardButton = "CycleWorldForwardButton";
    static constexpr const char* CycleWorldBackwardButton = "CycleWorldBackwardButton";
    // Sound of every tap.
    static constexpr const char* TapSound = "ui_button-tap";
    // Header keys.
    static constexpr const char* LeaderboardTitleKey = "leaderboard_title";
    static constexpr const char* DailyLeaderboardTitleKey = "leaderboard_title_daily";

    // Layout in row units: player and score of a row together reach DotLeaderWidth; at most MaxDots
    // ". " are added; a top-list player text is cut to TopListPlayerWidth.
    static constexpr float DotLeaderWidth = 470.0f;
    static constexpr int MaxDots = 40;
    static constexpr float TopListPlayerWidth = 320.0f;
    // Top-list rows: y of the first, the step, and z; achievement rows sit at z AchievementRowZ.
    static constexpr float TopListRowTop = 425.0f;
    static constexpr float TopListRowStep = -100.0f;
    static constexpr float TopListRowZ = 2.0f;
    static constexpr float AchievementRowZ = -1.0f;
    // Seconds of a top-list text's fade-in.
    static constexpr float FadeInSeconds = 0.5f;
    // Seconds between sign-in polls, and the longest wait for a sign-in's answer.
    static constexpr float SignInPollSeconds = 2.5f;
    static constexpr float SignInAnswerSeconds = 10.0f;
    // Toggle alpha while signed out.
    static constexpr float SignedOutAlpha = 0.25f;
    // Seconds of the loader's fade on the way back to the title.
    static constexpr float BackFadeSeconds = 0.25f;

private:
    // The top-list rows of a reply under the top list's content.
    void BuildTopList(const std::vector<TopListEntry>& rows);
    // The toggle's collider on or off.
    void SetToggleTouchable(bool touchable);
    bool ToggleTouchable() const;
    // Re-enables the toggle when a sign-in got no answer in time.
    engine::Routine SignInWatchdog();

    static constexpr const char* SignInWatchdogName = "SignInWatchdog";

    std::vector<int> clickTokens;
    // The buttons' actions by button object name, set by the screen's builder.
    TapActionTable<AchievementsUIManager> buttonActions;
    int initCompleteListener = 0;
    int signInEndedToken = 0;
    platform::GameService* signInEndedSource = nullptr;
    int signInPoll = 0;
};
