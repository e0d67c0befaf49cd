#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StartupFixture.h"
#include "app/Registration.h"
#include "core/DeviceFeedback.h"
#include "core/EconomyExporter.h"
#include "core/EconomyLoader.h"
#include "core/ItemOwnership.h"
#include "core/OnlineLink.h"
#include "core/TextReplaceKeyWithEconomy.h"
#include "engine/base/Json.h"
#include "engine/scene/GameObject.h"
#include "run_ui/BadgeCounters.h"

namespace tz {
namespace {

class RegistrationTest : public StartupFixture {};

// Every folder's scenes are there once the app's registration ran: one missing would only show when a
// player first opens it.
TEST_F(RegistrationTest, EveryFolderRegistersItsScenes)
{
    for (const char* scene :
         {"Splash", "Loading", "Title", "Game", "Store", "Achievements", "Theatre", "Airstrike"}) {
        EXPECT_TRUE(driver->engine().HasScene(scene)) << scene;
    }
}

// A hook left unset makes its lower folder quietly do nothing (no sound service, no analytics, no
// store prices in the economy); every hook a lower folder declares is installed.
TEST_F(RegistrationTest, EveryHookOfALowerFolderIsInstalled)
{
    const OnlineLink::Hooks& online = OnlineLink::hooks;
    const std::vector<std::pair<const char*, bool>> hooks = {
        {"sound service", static_cast<bool>(CoreScenes::soundServiceBuilder)},
        {"social wrapper", static_cast<bool>(CoreScenes::socialWrapperBuilder)},
        {"sweepstakes bar", static_cast<bool>(GameplayScenes::placeGameBar)},
        {"camera banners", GameplayScenes::placeCameraBanners != nullptr},
        {"run HUD", GameplayScenes::buildRunHud != nullptr},
        {"loader overlays", static_cast<bool>(LoadingController::hideOverlays)},
        {"bridge", static_cast<bool>(online.ensureBridge)},
        {"event", static_cast<bool>(online.logEvent)},
        {"event with parameters", static_cast<bool>(online.logEventWith)},
        {"tracked event", static_cast<bool>(online.logAdd)},
        {"social event", static_cast<bool>(online.logSocialEvent)},
        {"remote JSON", static_cast<bool>(online.remoteJSON)},
        {"remote number", static_cast<bool>(online.remoteNumber)},
        {"remote text", static_cast<bool>(online.remoteString)},
        {"gift stars", static_cast<bool>(online.notificationStars)},
        {"gift stars cleared", static_cast<bool>(online.clearNotificationStars)},
        {"gift hat", static_cast<bool>(online.notificationHat)},
        {"gift hat cleared", static_cast<bool>(online.clearNotificationHat)},
        {"refusal popup", static_cast<bool>(FirebaseManager::notificationLayer.showRefusal)},
        {"notification line", static_cast<bool>(FirebaseManager::notificationLayer.addNotification)},
        {"shared texts", static_cast<bool>(SaveManager::links.loadSharedTexts)},
        {"cloud delay text", static_cast<bool>(SaveManager::links.cloudDelayText)},
        {"kept strike", static_cast<bool>(SaveManager::links.settleKeptStrike)},
        {"store ownership", static_cast<bool>(ItemOwnership::storeOwnership)},
        {"native alert", static_cast<bool>(DeviceFeedback::nativeAlertOneButton)},
        {"store badge count", static_cast<bool>(BadgeCounters::storeItemsAffordable)},
        {"text localiser", TextReplaceKeyWithEconomy::findLocalizer != nullptr},
        {"text localised", TextReplaceKeyWithEconomy::hasLocalized != nullptr},
    };
    for (const auto& [name, installed] : hooks) {
        EXPECT_TRUE(installed) << name;
    }
}

// The first scene's managers come in their creation order, the ones of the folders above the core
// (the sound service, the social-network wrapper) at their places among the core's own.
TEST_F(RegistrationTest, TheFirstSceneBuildsItsManagersInOrder)
{
    CoreScenes::LoadFirstScene(driver->engine());
    driver->Step();
    // Instance ids grow in creation order.
    const std::vector<std::string> expected = {"SaveManager",  "EconomyLoader", "LoadingController",
                                               "SoundManager", "EventSystem",   "QuarvelFacebook"};
    std::vector<std::pair<int, std::string>> created;
    for (const std::string& name : expected) {
        engine::GameObject* object = driver->engine().FindObject(name);
        ASSERT_NE(object, nullptr) << name;
        created.emplace_back(object->GetInstanceID(), name);
    }
    std::sort(created.begin(), created.end());
    std::vector<std::string> order;
    for (const auto& [id, name] : created) {
        order.push_back(name);
    }
    EXPECT_EQ(order, expected);
}

// Linking the folders again (each test program links them before its first test, the app's
// registration links them once more) registers the store's and the achievements' economy tables
// once: their prices are applied and backed up once, and a reset still rebuilds them.
TEST_F(RegistrationTest, LinkingAgainKeepsOneOfEachEconomyTable)
{
    const std::string before = EconomyExporter::GetEconomyAsJSON();
    Registration::LinkFolders();
    EXPECT_EQ(EconomyExporter::GetEconomyAsJSON(), before);

    std::optional<engine::JsonValue> economy =
        engine::ParseJson(R"({"ramp-6-oven": 77, "achievement_fly_whale": 55})");
    ASSERT_TRUE(economy.has_value());
    EconomyLoader::LoadEconomyFromData(*economy);
    const std::string backup = EconomyExporter::GetEconomyAsJSON();
    for (const char* member : {"\"ramp-6-oven\":77", "\"achievement_fly_whale\":55"}) {
        std::size_t first = backup.find(member);
        ASSERT_NE(first, std::string::npos) << member << " in " << backup;
        EXPECT_EQ(backup.find(member, first + 1), std::string::npos) << member << " twice in " << backup;
    }

    EconomyLoader::ResetToDefaults();
    EXPECT_EQ(EconomyExporter::GetEconomyAsJSON(), before);
}

} // namespace
} // namespace tz
