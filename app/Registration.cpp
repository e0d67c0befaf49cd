#include "app/Registration.h"

#include <optional>
#include <string>

#include "core/CoreScenes.h"
#include "core/DeviceFeedback.h"
#include "core/ItemOwnership.h"
#include "core/LoadingController.h"
#include "core/OnlineLink.h"
#include "core/SaveManager.h"
#include "core/TextReplaceKeyWithEconomy.h"
#include "engine/scene/Engine.h"
#include "gameplay/GameplayScenes.h"
#include "hill_objects/common/HillObjectTemplates.h"
#include "hill_objects/common/HillStandInTemplates.h"
#include "hill_objects/creatures/CreatureTemplates.h"
#include "hill_objects/creatures/GroundTemplates.h"
#include "hill_objects/hazards/SkyHazardTemplates.h"
#include "hill_objects/pickups/PrizeTemplates.h"
#include "hill_objects/rescue/RescueRideTemplates.h"
#include "hill_objects/rescue/RescueTemplates.h"
#include "hill_objects/rides/VehicleTemplates.h"
#include "meta/MetaTemplates.h"
#include "meta/TitleScene.h"
#include "meta/achievements/AchievementFunctions.h"
#include "meta/airstrike/AirstrikeNotificationCanvas.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "meta/airstrike/AirstrikePayment.h"
#include "meta/airstrike/AirstrikeSaveManager.h"
#include "online/FirebaseManager.h"
#include "online/NativeAlerts.h"
#include "online/QuarvelAdsManager.h"
#include "online/QuarvelFacebook.h"
#include "online/QuarvelMoreAppsTemplates.h"
#include "online/QuarvelMoreApps_Init.h"
#include "online/ServerTime.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "presentation/SoundManager.h"
#include "presentation/TextBoxLocalizer.h"
#include "run_ui/BadgeCounters.h"
#include "run_ui/RunHudScene.h"
#include "store/StoreBadgeCounter.h"
#include "store/StoreFunctions.h"
#include "store/StoreScenes.h"
#include "store/sweepstakes/SweepstakesCanvasTemplate.h"
#include "store/sweepstakes/SweepstakesController.h"

namespace {

// The persistent managers of the folders above the core, which the first scene holds.
void LinkFirstScene()
{
    CoreScenes::soundServiceBuilder = [] {
        engine::Engine::Current().CreateObject("SoundManager")->AddComponent<SoundManager>();
    };
    CoreScenes::socialWrapperBuilder = [] {
        engine::Engine::Current().CreateObject("QuarvelFacebook")->AddComponent<QuarvelFacebook>();
    };
}

// What the run scene places of the store and the achievements.
void LinkRunScene()
{
    GameplayScenes::placeGameBar = [] {
        engine::Engine::Current().Instantiate(SweepstakesCanvasTemplate::GameBarTemplate);
    };
    GameplayScenes::placeCameraBanners = [](engine::Camera* runCamera) {
        MetaTemplates::PlaceAchievementManager(runCamera);
    };
    GameplayScenes::artShownInPlay = {HillObjectTemplates::PickupArt, CreatureTemplates::ArtCollection,
                                      GroundTemplates::ArtCollection, SkyHazardTemplates::ArtCollection,
                                      HillStandInTemplates::PropArt,  MetaTemplates::AchievementArt,
                                      RunHudScene::ArtCollection};
    GameplayScenes::artBuiltWithRun = {HillObjectTemplates::ArtCollection, VehicleTemplates::ArtCollection,
                                       PrizeTemplates::ArtCollection,      RescueTemplates::ArtCollection,
                                       RescueRideTemplates::SlugArt,       RescueRideTemplates::HamsterArt};
}

// The services the core's managers call, wired when the scenes are registered.
void WireCoreServices()
{
    // The cloud time-out alerts reach the native alert bridge.
    DeviceFeedback::services.showAlertOneButton = NativeAlerts::ShowAlertOneButton;
    // The server-date check and the online state.
    ServerTime::WireSaveManagerServices();
    // The saved mute settings reach the sound service.
    SaveManager::services.muteMusic = [](bool muted) { SoundManager::MuteMusic(muted); };
    SaveManager::services.muteSFX = [](bool muted) { SoundManager::MuteSFX(muted); };
}

void AddStartupHooks(engine::Engine& eng)
{
    // Before the engine's splash.
    eng.AddStartupHook(engine::StartupStage::BeforeSplash, "Airstrike save file",
                       [] { AirstrikeSaveManager::Load(); });

    // Before the first scene, in no fixed order among them.
    eng.AddStartupHook(engine::StartupStage::BeforeFirstScene, "Backend bridge",
                       [] { FirebaseManager::Init(); });
    eng.AddStartupHook(engine::StartupStage::BeforeFirstScene, "Language and localisation",
                       [] { QuarvelLocalization::Load(); });
    eng.AddStartupHook(engine::StartupStage::BeforeFirstScene, "More-apps preload",
                       [] { QuarvelMoreApps_Init::Load(); });
    eng.AddStartupHook(engine::StartupStage::BeforeFirstScene, "Ad wrapper",
                       [] { QuarvelAdsManager::Setup(); });
    eng.AddStartupHook(engine::StartupStage::BeforeFirstScene, "Sweepstakes manager",
                       [] { SweepstakesController::Load(); });
    eng.AddStartupHook(engine::StartupStage::BeforeFirstScene, "In-app notification layer",
                       [] { AirstrikeNotifications::Init(); });
}

// The tables of the store and the achievements that the economy writes.
void LinkEconomy()
{
    // The store's prices are applied and backed up before the achievements' awards.
    StoreFunctions::RegisterEconomyTable();
    AchievementFunctions::RegisterEconomyTable();
}

// The backend bridge's popups and notification lines go through the airstrike screens' layer.
void LinkNotificationLayer()
{
    FirebaseManager::notificationLayer.showRefusal = [](const std::string& text) {
        AirstrikeNotifications& layer = AirstrikeNotifications::instance();
        layer.Setup();
        layer.CleanPopupCallbacks();
        layer.ShowPopup(text, true, false);
    };
    FirebaseManager::notificationLayer.addNotification = [](const std::string& text) {
        AirstrikeNotifications& layer = AirstrikeNotifications::instance();
        layer.Setup();
        layer.AddNotificationQueue(text);
    };
}

// The core's analytics, remote configuration and push gifts reach the backend bridge and the
// social-network wrapper.
void LinkOnline()
{
    OnlineLink::Hooks& hooks = OnlineLink::hooks;
    hooks.ensureBridge = [] { FirebaseManager::instance(); };
    hooks.logEvent = [](const std::string& eventName) { FirebaseManager::LogFirebase(eventName); };
    hooks.logEventWith = [](const std::string& eventName,
                            const std::optional<OnlineLink::Parameters>& parameters) {
        FirebaseManager::LogFirebase(eventName, parameters);
    };
    hooks.logAdd = &FirebaseManager::FirebaseLogAdd;
    hooks.logSocialEvent = [](const std::string& eventName,
                              const std::optional<OnlineLink::Parameters>& parameters) {
        QuarvelFacebook* social = QuarvelFacebook::instance();
        if (social == nullptr) {
            return;
        }
        if (parameters) {
            social->LogAppEvent(eventName, *parameters);
        } else {
            social->LogAppEvent(eventName, std::nullopt, std::nullopt);
        }
    };
    hooks.remoteJSON = &FirebaseManager::GetRemoteJSON;
    hooks.remoteNumber = &FirebaseManager::GetRemoteNumber;
    hooks.remoteString = &FirebaseManager::GetRemoteString;
    hooks.notificationStars = [] {
        return FirebaseManager::instance().HasStarsToAward() ? FirebaseManager::instance().StarsToAward() : 0;
    };
    hooks.clearNotificationStars = [] { FirebaseManager::instance().ClearStarsToAward(); };
    hooks.notificationHat = [] { return FirebaseManager::instance().HatToAward(); };
    hooks.clearNotificationHat = [] { FirebaseManager::instance().ClearHatToAward(); };
}

// The core's save manager, utilities and texts reach the localiser, the store's ownership rule, the
// native alerts and the airstrike payments; the screens' store badges reach the store's catalogue.
void LinkCoreManagers()
{
    SaveManager::links.loadSharedTexts = [] {
        Localizer::Initialize();
        Localizer::instance()->LoadVariablesFromQuarvelLocalization();
    };
    SaveManager::links.cloudDelayText = [](bool load) {
        return load ? Localizer::cloud_load_delay : Localizer::cloud_init_delay;
    };
    SaveManager::links.settleKeptStrike = [] { AirstrikePayment::SettleKept(); };
    ItemOwnership::storeOwnership = [](const std::string& itemId) {
        return StoreFunctions::GetPurchased(itemId);
    };
    DeviceFeedback::nativeAlertOneButton = NativeAlerts::ShowAlertOneButton;
    // The store badges of the title and end screens count the store's catalogue.
    BadgeCounters::storeItemsAffordable = &StoreBadgeCounter::CountAffordableOnBadgePages;
    LoadingController::hideOverlays = [] { SweepstakesController::instance().HideSweepstakes(); };
    TextReplaceKeyWithEconomy::findLocalizer = [](engine::GameObject& textObject) -> engine::Component* {
        return textObject.GetComponent<TextBoxLocalizer>();
    };
    TextReplaceKeyWithEconomy::hasLocalized = [](const engine::Component& localizer) {
        return static_cast<const TextBoxLocalizer&>(localizer).hasLocalized;
    };
}

} // namespace

void Registration::LinkFolders()
{
    LinkOnline();
    LinkCoreManagers();
    LinkEconomy();
    LinkNotificationLayer();
    LinkFirstScene();
    LinkRunScene();
}

void Registration::RegisterGame(engine::Engine& eng)
{
    LinkFolders();

    // The first scene "Splash" and the plain loads' "Loading".
    CoreScenes::Register(eng);
    // "Store"; then the achievements' templates and the "Achievements", "Theatre" and "Airstrike" scenes.
    StoreScenes::Register(eng);
    MetaTemplates::Register(eng);
    WireCoreServices();

    // Templates of the persistent overlays.
    AirstrikeNotificationCanvas::Register(eng);
    QuarvelMoreAppsTemplates::Register(eng);
    SweepstakesCanvasTemplate::Register(eng);

    AddStartupHooks(eng);

    // The hill's objects: the run's own templates below may replace one of the same name.
    HillObjectTemplates::Register(eng);
    // "Game": the run's physics, its templates and the shared components' run queries.
    GameplayScenes::Register(eng);
    // The run's HUD, installed into the run scene: after the run scene's own registration.
    RunHudScene::Register(eng);
    // "Title", its popups and the props it scatters on its hills.
    TitleScene::Register(eng);

    // Last of all: stand-ins and plain props fill only the names no folder has built yet.
    HillStandInTemplates::Register(eng);
}
