#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Registration.h"
#include "core/CoreScenes.h"
#include "core/DeviceFeedback.h"
#include "core/EconomyLoader.h"
#include "core/ItemOwnership.h"
#include "core/LoadingController.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/scene/Engine.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "gameplay/EffectObjects.h"
#include "gameplay/GameplayScenes.h"
#include "online/FirebaseManager.h"
#include "online/QuarvelFacebook.h"
#include "platform/AnalyticsSink.h"
#include "platform/Device.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/SocialNetwork.h"
#include "platform/SocialNetworkService.h"
#include "platform/cloud_save/CloudSave.h"
#include "platform/cloud_save/CloudSaveService.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "support/FakeCloudSave.h"
#include "support/FakeSocialNetwork.h"
#include "support/TestDriver.h"

namespace tz {

// One alert as the game asked for it.
struct ShownAlert {
    std::string title;
    std::string message;
    std::string button;
    std::string scene; // the active scene when it was shown
};

// A fresh app run for start-up and loader tests: a device with a chosen memory size, empty preferences,
// the scriptable cloud, in-memory analytics (backend and social), recorded alerts and a captured log.
// Scenes are registered as the app registers them; tests build the first scene they need.
class StartupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::WallClock::Install(clock);
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        auto facility = std::make_unique<FakeCloudSave>("this-device", [this] { return clock->utcMillis++; });
        cloud = facility.get();
        platform::CloudSave::Install(std::move(facility));
        platform::AnalyticsSink::Install(std::make_unique<platform::AnalyticsSink>());
        auto network = std::make_unique<FakeSocialNetwork>();
        social = network.get();
        platform::SocialNetwork::Install(std::move(network));
        SetMemory(4096);
        FirebaseManager::ResetInstance();
        SaveManager::ResetState();
        SaveManager::ResetStartupState();
        DeviceFeedback::ResetState();
        ItemOwnership::ResetState();
        EffectObjects::ResetState();
        OnlineCheck::ResetState();
        EconomyLoader::ResetToDefaults();
        Localizer::ResetForTests();
        QuarvelLocalization::ResetForTests();
        driver = std::make_unique<TestDriver>();
        driver->engine().Service<platform::CloudSaveService>();
        driver->engine().Service<platform::SocialNetworkService>();
        Registration::RegisterGame(driver->engine());
        DeviceFeedback::services.showAlertOneButton =
            [this](const std::string& title, const std::string& message, const std::string& button) {
                alerts.push_back({title, message, button, driver->engine().ActiveSceneName()});
            };
    }

    void TearDown() override
    {
        driver.reset();
        SaveManager::ResetStartupState();
        SaveManager::ResetState();
        DeviceFeedback::ResetState();
        ItemOwnership::ResetState();
        EffectObjects::ResetState();
        OnlineCheck::ResetState();
        EconomyLoader::ResetToDefaults();
        Localizer::ResetForTests();
        QuarvelLocalization::ResetForTests();
        FirebaseManager::ResetInstance();
        platform::SocialNetwork::Install(nullptr);
        platform::AnalyticsSink::Install(nullptr);
        platform::CloudSave::Install(nullptr);
        platform::Preferences::Install(nullptr);
        platform::Device::Install(nullptr);
        engine::WallClock::Install(nullptr);
    }

    void SetMemory(int megabytes)
    {
        platform::DeviceOverrides overrides;
        overrides.memoryMb = megabytes;
        overrides.uniqueId = "test-device-id";
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
    }

    // Builds a scene named "Boot" with the given builder, loads it and runs until its objects started. The
    // first scene's social wrapper comes first, as these partial scenes do not make it.
    void Boot(std::function<void()> build)
    {
        if (QuarvelFacebook::instance() == nullptr) {
            CoreScenes::BuildSocialWrapper();
        }
        driver->engine().RegisterScene("Boot", [build](engine::Scene&) { build(); });
        driver->engine().LoadScene("Boot");
        driver->Step(2);
    }

    // Social app events of that name.
    int SocialCount(const std::string& name) const
    {
        int count = 0;
        for (const auto& event : social->Events()) {
            count += event.name == name ? 1 : 0;
        }
        return count;
    }
    const FakeSocialNetwork::AppEvent* LastSocial(const std::string& name) const
    {
        const FakeSocialNetwork::AppEvent* found = nullptr;
        for (const auto& event : social->Events()) {
            if (event.name == name) {
                found = &event;
            }
        }
        return found;
    }
    std::vector<platform::AnalyticsEvent> Backend(const std::string& name) const
    {
        std::vector<platform::AnalyticsEvent> out;
        for (const auto& event : platform::AnalyticsSink::Get().Events()) {
            if (event.name == name) {
                out.push_back(event);
            }
        }
        return out;
    }
    // Captured lines starting with "LOADER: ", in order.
    std::vector<std::string> LoaderLines() const
    {
        std::vector<std::string> out;
        for (const auto& record : log.Records()) {
            if (record.text.rfind("LOADER: ", 0) == 0) {
                out.push_back(record.text);
            }
        }
        return out;
    }
    // The watchdogs wait real time: jump it, then run one frame so they look.
    void JumpAndStep(double seconds)
    {
        driver->JumpRealTime(seconds);
        driver->Step();
    }
    bool InputEnabled() { return driver->engine().Service<engine::TapDispatcher>().InputEnabled(); }
    bool SceneLoaded(const std::string& name) const { return driver->engine().FindScene(name) != nullptr; }

    std::shared_ptr<engine::FakeWallClock> clock = std::make_shared<engine::FakeWallClock>();
    FakeCloudSave* cloud = nullptr;
    FakeSocialNetwork* social = nullptr;
    std::unique_ptr<TestDriver> driver;
    engine::LogCapture log;
    std::vector<ShownAlert> alerts;
};

} // namespace tz
