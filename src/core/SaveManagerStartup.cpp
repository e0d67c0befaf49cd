// The save manager's part in the app's start: the first scene's set-up, the cloud sign-in and load
// under their real-time watchdogs, the moment saved data counts as ready, app pause, resume and quit,
// and the overlay of rewarded videos.

#include <nlohmann/json.hpp>

#include "core/AnalyticsAdjust.h"
#include "core/AnalyticsEvents.h"
#include "core/DeviceFeedback.h"
#include "core/EconomyLoader.h"
#include "core/ManagerUtilities.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "core/StringConst.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/TapDispatcher.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/cloud_save/CloudSave.h"

// Set by Continue() after a cloud load or a time-out and polled by SplashAnimation::Update, which
// holds the logo until it turns true.
bool SaveManager::ReadyToContinue = false;
bool SaveManager::cloudDidInit = false;
// True once the load has ended, even if it failed, because CloudLoadComplete ignores its success
// argument.
bool SaveManager::cloudDidLoad = false;
float SaveManager::cloudInitTimeout = 10.0f;
float SaveManager::cloudLoadTimeout = 10.0f;
std::string SaveManager::signInProvider = "Google Play";
// Ids of the registered cloud listeners, with 0 for none; a non-zero restoreListener also marks a
// reload in progress.
int SaveManager::initListener = 0;
int SaveManager::loadListener = 0;
int SaveManager::restoreListener = 0;

namespace {

constexpr const char* DefaultSignInProvider = "Google Play";
constexpr const char* ProviderMarker = "#PROVIDER";

// Resumes the search behind the inserted text, so a replacement that contains the marker cannot
// loop. For "Sign in to #PROVIDER" and "Google Play" the match at 11 is replaced and the search
// goes on at 11 + 11 = 22. The pattern must not be empty, since an empty one matches at every
// position.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

void SetUiInput(bool enabled)
{
    engine::Engine::Current().Service<engine::TapDispatcher>().SetInputEnabled(enabled);
}

// The reports of a stalled cloud step: the social app event (and the retired hook) and the "track" event.
void ReportStall(const std::string& socialEvent, const std::string& trackEvent)
{
    AnalyticsEvents::LogEventFacebook(socialEvent);
    AnalyticsEvents::LogEventDDNA(socialEvent);
    EconomyLoader::TrackEvent(trackEvent);
}

void WriteShareTimers()
{
    platform::Preferences& prefs = platform::Preferences::Get();
    prefs.SetFloat(StringConst::Prefs::FacebookTimer, SaveManager::FacebookTimer);
    prefs.SetFloat(StringConst::Prefs::InstagramTimer, SaveManager::InstagramTimer);
}

} // namespace

void SaveManager::Awake()
{
    SetupCloudVars();
    if (gameObject()->parent() == nullptr) {
        engine::Engine::Current().DontDestroyOnLoad(gameObject());
    }
    instance = this;
}

void SaveManager::Start()
{
    if (links.loadSharedTexts) {
        links.loadSharedTexts();
    }
    if (DebugBuild) {
        ManagerUtilities::PrintDebugFlagError("SaveManager.DebugBuild");
    }
    if (ForceGenerateRandomID) {
        ManagerUtilities::PrintDebugFlagError("SaveManager.ForceGenerateRandomID");
    }
    if (EconomyLoader::ForceLocalReadOnly) {
        ManagerUtilities::PrintDebugFlagError("EconomyLoader.ForceLocalReadOnly");
    }
    std::string provider = platform::Settings::Get().Get("sign_in_provider");
    signInProvider = provider.empty() ? DefaultSignInProvider : provider;
    SetUpRandomID();
    RunUpdateDateFromServer();
    AnalyticsAdjust::Init();
}

void SaveManager::OnDestroy()
{
    // Another SaveManager may have registered itself in Awake since, and its registration must
    // survive the end of this one.
    if (instance == this) {
        instance = nullptr;
    }
}

void SaveManager::StartGame()
{
    platform::CloudSave& cloud = platform::CloudSave::Get();
    // Removing the earlier listener keeps a repeated StartGame from registering CloudInitComplete
    // twice. The new one is added before Initialise, so even an immediate completion is heard.
    cloud.RemoveInitCompleteListener(initListener);
    initListener = cloud.AddInitCompleteListener(CloudInitComplete);
    cloud.Initialise(true, true, true);
    cloud.SetPeriodicAutoLoad(false);
    if (instance != nullptr) {
        instance->StartRoutine(instance->CloudWatchdog(false));
    } else {
        engine::Log::Warning(
            "SaveManager.StartGame: no save manager object, the cloud runs without time-out");
    }
    EconomyLoader::LoadPricesRemote();
    CheckDailyScoreAtStart();
}

// Can still arrive after the init watchdog has let the game continue; the load then starts all the
// same, with a watchdog of its own.
void SaveManager::CloudInitComplete()
{
    cloudDidInit = true;
    platform::CloudSave& cloud = platform::CloudSave::Get();
    cloud.RemoveInitCompleteListener(initListener);
    initListener = 0;
    cloud.RemoveLoadCompleteListener(loadListener);
    loadListener = cloud.AddLoadCompleteListener(CloudLoadComplete);
    cloud.Load();
    if (instance != nullptr) {
        instance->StartRoutine(instance->CloudWatchdog(true));
    }
}

void SaveManager::CloudLoadComplete(bool /*success*/)
{
    cloudDidLoad = true;
    platform::CloudSave::Get().RemoveLoadCompleteListener(loadListener);
    loadListener = 0;
    // A watchdog may have loaded the game already, so prefsLoaded guards against a second
    // LoadGame.
    if (!prefsLoaded) {
        LoadGame();
    }
    Continue();
    OnlineCheck::DirectStateSet(true);
}

// Waits in real time for one cloud step and, if its flag is still false, alerts the player and
// lets the game continue. With load true it checks cloudDidLoad after cloudLoadTimeout, 10 s by
// default, otherwise cloudDidInit after cloudInitTimeout. It does not cancel the step, whose
// listener stays registered and can fire later.
engine::Routine SaveManager::CloudWatchdog(bool load)
{
    co_await engine::WaitReal{load ? cloudLoadTimeout : cloudInitTimeout};
    if (load ? cloudDidLoad : cloudDidInit) {
        co_return;
    }
    std::string message = ReplaceAll(links.cloudDelayText ? links.cloudDelayText(load) : std::string(),
                                     ProviderMarker, signInProvider);
    DeviceFeedback::ShowAlertBox("", message, "OK");
    if (load) {
        ReportStall("Cloud Load Stalled", "cloudLoadDelay");
    } else {
        ReportStall("Cloud Initialize Stalled", "cloudInitDelay");
    }
    if (!prefsLoaded) {
        LoadGame();
    }
    Continue();
}

// Reached from CloudLoadComplete and from either watchdog, so it can run more than once in a
// session and its steps must bear repetition.
void SaveManager::Continue()
{
    ReadyToContinue = true;
    // A strike whose answer the last run never saw is paid (or dropped) before anything spends stars.
    if (links.settleKeptStrike) {
        links.settleKeptStrike();
    }
    if (asteroidcreampurchased.Value()) {
        asteroidcream.SetValue(true);
    }
}

void SaveManager::OnApplicationPause(bool pauseStatus)
{
    if (pauseStatus) {
        WriteShareTimers();
        return;
    }
    // Until the title has been shown, the start-up load is in charge, so a resume adds no reload.
    if (!services.titleShown || !services.titleShown()) {
        return;
    }
    if (restoreListener != 0) {
        return; // a reload is already under way
    }
    // The fade and the input lock are in place before Load, so CloudRestoreComplete can undo them
    // even if it runs at once.
    if (engine::GameObject* fade = BlockFade.Get()) {
        fade->SetActive(true);
    }
    SetUiInput(false);
    platform::CloudSave& cloud = platform::CloudSave::Get();
    restoreListener = cloud.AddLoadCompleteListener(CloudRestoreComplete);
    cloud.Load();
}

void SaveManager::CloudRestoreComplete(bool /*success*/)
{
    platform::CloudSave::Get().RemoveLoadCompleteListener(restoreListener);
    restoreListener = 0;
    if (instance != nullptr) {
        if (engine::GameObject* fade = instance->BlockFade.Get()) {
            fade->SetActive(false);
        }
    }
    // Input comes back after a failed reload too, and without an instance; otherwise taps would
    // stay off.
    SetUiInput(true);
    if (services.titleShown && services.titleShown() && services.refreshTitle) {
        services.refreshTitle();
    }
}

void SaveManager::OnApplicationQuit()
{
    WriteShareTimers();
}

void SaveManager::SetAdFade(bool on)
{
    engine::GameObject* fade = AdFade.Get();
    if (fade == nullptr) {
        return;
    }
    fade->SetActive(on);
    if (on) {
        adFadeBackupTimer = StartRoutine(AdFadeBackup(++adFadeTicket));
    } else if (adFadeBackupTimer != 0) {
        // A backup left running could hide a fade that is switched on again later.
        StopRoutine(adFadeBackupTimer);
        adFadeBackupTimer = 0;
    }
}

engine::Routine SaveManager::AdFadeBackup(int ticket)
{
    co_await engine::WaitReal{AdFadeBackupSeconds};
    if (engine::GameObject* fade = AdFade.Get()) {
        fade->SetActive(false);
    }
    // A later SetAdFade(true) raises adFadeTicket and stores a newer timer id. If this routine
    // holds ticket 3 and the current one is 4, the id belongs to the newer routine and must stay.
    if (ticket == adFadeTicket) {
        adFadeBackupTimer = 0;
    }
}

void SaveManager::ResetStartupState()
{
    platform::CloudSave& cloud = platform::CloudSave::Get();
    // The listeners are removed before their ids are zeroed, since the ids are what unregisters
    // them.
    cloud.RemoveInitCompleteListener(initListener);
    cloud.RemoveLoadCompleteListener(loadListener);
    cloud.RemoveLoadCompleteListener(restoreListener);
    initListener = 0;
    loadListener = 0;
    restoreListener = 0;
    ReadyToContinue = false;
    cloudDidInit = false;
    cloudDidLoad = false;
    cloudInitTimeout = 10.0f;
    cloudLoadTimeout = 10.0f;
    signInProvider = DefaultSignInProvider;
}
