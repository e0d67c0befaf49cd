#pragma once

#include "core/SaveManagerCloudKeys.h"
#include "engine/scene/Component.h"
#include "platform/TimeUtil.h"
#include "platform/cloud_save/CloudSaveCurrency.h"
#include "platform/cloud_save/CloudSaveVariable.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Result of SaveManager::SpendCurrency.
struct SpendCurrencyData {
    // The stars actually taken from the balance.
    int NormalSpent = 0;
};

// The save manager: every piece of player state. The cloud-saved state is one static variable per
// stored key (built by SetupCloudVars from the key table); the device-only state (install id, daily
// bests and their day key, star average, settings, share cooldowns) lives in the preference store
// and in static fields. The component sits on the persistent object of the first scene; everything
// but RunUpdateDateFromServer is class-level. Main thread only.
class SaveManager : public engine::Component {
public:
    // Builds every cloud variable, keeps its object across scene changes and becomes the instance.
    void Awake() override;
    // Prepares localisation, reports debug switches, reads or makes the install id and asks the server
    // for the date.
    void Start() override;
    // Lowers the share cooldowns by the frame's game time.
    void Update() override;
    // Pause writes the share cooldowns; resume on the title reloads the cloud copy.
    void OnApplicationPause(bool pauseStatus) override;
    // Writes the share cooldowns.
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Cloud variables ------------------------------------------------------------------------

#define TZ_SAVE_MANAGER_DECLARE(kind, field, key, def, persistence) static platform::Cloud##kind field;
    TZ_SAVE_MANAGER_CLOUD_KEYS(TZ_SAVE_MANAGER_DECLARE)
#undef TZ_SAVE_MANAGER_DECLARE

    // One row of the key table: the field's name and the variable.
    struct CloudKey {
        std::string_view field;
        std::variant<platform::CloudBool*, platform::CloudInt*, platform::CloudText*,
                     platform::CloudCurrency*>
            variable;
    };
    // Every cloud variable in table order (267 rows).
    static const std::vector<CloudKey>& CloudKeys();

    // Creates every cloud variable in the installed facility; each starts from its locally kept copy.
    static void SetupCloudVars();
    // Asks the facility to reset the variable, then sets it to its default.
    static void ResetCloudVar(platform::CloudBool& variable);
    static void ResetCloudVar(platform::CloudInt& variable);
    static void ResetCloudVar(platform::CloudText& variable);
    // The hat flag of that hat name (exact, case-sensitive); nullptr and an error line for any other name.
    static platform::CloudBool* GetHatCloudBool(const std::string& type);
    // Grants the hat a push message brought; returns the name as last tried ("" when none was held).
    // No cloud save: the caller saves.
    static std::string AwardNotificationHat();

    // Device-only state ------------------------------------------------------------------------

    static SaveManager* instance;
    static std::string randomID;
    // The current hill (0 or 1); memory only.
    static int currentWorld;
    // Run distance in feet per theatre episode.
    static float PosterUnlockDistance;
    static bool muteMusic;
    static bool muteSFX;
    static bool muteVibrate;
    static bool replaysOn;
    // Share cooldowns in seconds.
    static float FacebookTimer;
    static float InstagramTimer;
    // The server date once retrieved, else TimeUtil::MinimumTime().
    static platform::UtcTime lastRetrievedDate;
    static bool runningTimeUpdate;
    static bool ranTimeUpdate;
    // A failed date ask was said in the log; the next failures stay quiet until one succeeds.
    static bool dateFailureReported;
    static std::vector<int> lastStarRuns;
    static int lastStarAverage;
    static constexpr char lastAvgSplit = '|';
    static bool prefsLoaded;
    static bool FirstLoad;
    static bool AutoPlayLatestVideo;
    static bool isFirstDropTutorial;
    static int res_width;
    static int res_height;
    static bool lowResMode;
    static bool DebugBuild;
    static bool ForceGenerateRandomID;

    // Start-up ---------------------------------------------------------------------------------

    // Saved data is usable: local preferences loaded and the cloud loaded or timed out. Never goes back.
    static bool ReadyToContinue;
    // The cloud facility reported its initialisation, its load.
    static bool cloudDidInit;
    static bool cloudDidLoad;
    // Real-time seconds after which start-up goes on without the cloud.
    static float cloudInitTimeout;
    static float cloudLoadTimeout;
    // The sign-in service named in the delay messages (setting "sign_in_provider").
    static std::string signInProvider;

    // Starts cloud sign-in and load under their watchdogs, loads the economy and checks the day key.
    // Called once, when the splash logo's sequence ends.
    static void StartGame();
    // Marks saved data ready and switches an owned asteroid cream on. May run more than once.
    static void Continue();
    // Shows or hides the overlay of a rewarded video; a shown overlay hides itself after 15 s of real time.
    void SetAdFade(bool on);
    // Real-time seconds after which a shown ad overlay hides itself.
    static constexpr float AdFadeBackupSeconds = 15.0f;

    // Input-blocking overlay shown while the cloud copy reloads at resume.
    engine::Handle<engine::GameObject> BlockFade;
    // Overlay shown while a rewarded video plays.
    engine::Handle<engine::GameObject> AdFade;
    // Id of the running backup timer of the ad overlay (0: none).
    int adFadeBackupTimer = 0;

    // Puts the start-up state (ready flag, cloud flags, time-outs, subscriptions) back to app start.
    static void ResetStartupState();

    // Reads the settings, timers and star average and writes the missing defaults (no explicit save).
    // Runs once per app run.
    static void LoadGame();
    // Reads or makes the random install id.
    static void SetUpRandomID();

    // Star balance -----------------------------------------------------------------------------

    static int GetCurrency();
    // Adds stars to the balance (local copy; the caller saves to the cloud).
    static void EarnNormalCurrency(int value);
    // Takes up to `value` stars, never below zero; a negative value takes nothing.
    static SpendCurrencyData SpendCurrency(int value);
    // Credits the stars a push message brought; returns them (0 when none).
    static int AwardNotificationStars();

    // Daily bests -------------------------------------------------------------------------------

    // The day's best on hill 1 (which == 0) or hill 2 (any other value).
    static int GetDailyScore(int which);
    // Stores a new day's best; true when it beat the stored one.
    static bool SetDailyScore(int amount, int which);
    // The day key "MMdd": the server date when retrieved, else the stored "last-date", else today's local
    // date.
    static std::string GetDailyDate();
    // True when "last-date" is absent or differs from the day key.
    static bool DailyScoreExpired();
    // Clears both daily bests and stores the day key.
    static void ResetDailyScore();
    // The start-up check: resets the daily bests when they belong to another day.
    static void CheckDailyScoreAtStart();
    // Takes a server date from elsewhere; `setAsDone` counts it as this run's server-date update.
    static void UpdateRetrievedDateDirect(platform::UtcTime newDate, bool setAsDone);
    // True once the server date was retrieved in this app run.
    static bool HasRunTimeUpdate();
    // Starts the server-date request unless it is running or has succeeded.
    void RunUpdateDateFromServer();

    // Star average -------------------------------------------------------------------------------

    // Adds a settled run's stars to the rolling average of the last runs.
    static void AddRunStarCountToAverage(int amount);
    static int GetAverageStarsPerRun();

    // Settings ---------------------------------------------------------------------------------

    static bool GetHasRated();
    static void SetHasRated(bool state);
    static void SetMuteMusic(bool muted);
    static void SetMuteSFX(bool muted);
    static void SetMuteVibrate(bool muted);
    static void SetReplaysOn(bool setOn);

    // Share cooldowns ----------------------------------------------------------------------------

    static void StartFacebookTimer();
    static void StartInstagramTimer();
    // Lowers both cooldowns by `deltaTime` seconds, stopping at zero.
    static void TickShareTimers(float deltaTime);

    // Resets -----------------------------------------------------------------------------------

    static void ResetAchievements();
    static void ResetCustomFarts();
    static void ResetTutorialFlags();
    static void ResetHill2Purchases();
    static void ResetPersonalScores();
    // Deletes every preference and resets every cloud variable except the gift dates; needs both
    // confirmations.
    static void DEBUG_ResetAbsolutelyEverything(bool areYouSure, bool areYouVerySure);

    // Sticker stubs of other platforms. Kept: screens may ask them, though none does yet.
    static void CheckUnlockStickerStatus() {}
    static void CheckHatStickerStatus() {}
    static int GetStickerStatus(const std::string& /*stickerName*/)
    {
        return 0;
    }

    // Wiring -------------------------------------------------------------------------------------

    // Called with the server's date, or none after a connection or protocol error.
    using ServerTimeDone = std::function<void(std::optional<platform::UtcTime> serverDate)>;

    // What the save manager needs of other subsystems; the app wires them, tests replace them.
    struct Services {
        // Sound service group mutes.
        std::function<void(bool muted)> muteMusic;
        std::function<void(bool muted)> muteSFX;
        // Sends the server-time request and calls `done` on a later frame. Unset: the request fails.
        std::function<void(ServerTimeDone done)> requestServerTime;
        // False when no time server is set, so no request is made: the game is offline, but nothing
        // failed and no error is said. Unset: a time server counts as set.
        std::function<bool()> timeServerSet;
        // Online state: a connection check is running; the last known state.
        std::function<void(bool checking)> checkingState;
        std::function<void(bool online)> directState;
        // The title scene's manager exists; refreshes its shown values after a cloud reload.
        std::function<bool()> titleShown;
        std::function<void()> refreshTitle;
    };
    static Services services;

    // What the save manager's start needs of the folders above the core; installed by the app's
    // registration (the test harness installs the same) and kept by ResetState.
    struct Links {
        // Makes the localiser and replaces its shared texts from the string table.
        std::function<void()> loadSharedTexts;
        // The cloud alert's text ("#PROVIDER" marks the provider's name): of a slow load, else of a
        // slow start. Unset: the alert has no text.
        std::function<std::string(bool load)> cloudDelayText;
        // Pays (or drops) a strike whose answer the last run never saw.
        std::function<void()> settleKeptStrike;
    };
    static inline Links links;

    // Puts every static field back to its state at app start and drops the wiring; pending server
    // answers are ignored afterwards. For the test harness.
    static void ResetState();

private:
    // Facility events of the start-up and of the reload at resume.
    static void CloudInitComplete();
    static void CloudLoadComplete(bool success);
    static void CloudRestoreComplete(bool success);
    // Waits the time-out of the cloud initialisation (load == false) or load, then goes on without it.
    engine::Routine CloudWatchdog(bool load);
    engine::Routine AdFadeBackup(int ticket);
    static int initListener;
    static int loadListener;
    static int restoreListener;
    int adFadeTicket = 0;

    static void FinishServerDate(std::optional<platform::UtcTime> serverDate);
    static void RecomputeAverage();
    // Bumped by ResetState so that answers to an earlier run's request are dropped.
    static int requestGeneration;
    static bool dailyScoreChecked;
};
