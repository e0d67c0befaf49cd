#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MetaTestState.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/TempFolder.h"
#include "engine/audio/WavBytes.h"
#include "engine/base/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/TextMesh.h"
#include "meta/MetaTemplates.h"
#include "meta/achievements/AchievementFunctions.h"
#include "meta/achievements/AchievementManager.h"
#include "online/FirebaseManager.h"
#include "online/QuarvelFacebook.h"
#include "platform/AnalyticsSink.h"
#include "platform/GameService.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/SocialNetwork.h"
#include "platform/cloud_save/CloudSave.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "run_ui/GameUIManager.h"
#include "store/StoreFunctions.h"
#include "support/FakeCloudSave.h"
#include "support/FakeGameService.h"
#include "support/FakeSocialNetwork.h"
#include "support/TestDriver.h"

namespace tz {

// A run scene with the achievement service in it, over the cloud-save and game-service fakes, in-memory
// analytics and social records, a sound service that knows the clip "achievement", and a catalogue and
// achievement tables with prices and awards: the bean's tier prices 150, 300, 600, 1200 and an award of
// 10 x (position in its table + 1) for every id. Every static the service reads starts from app start.
class AchievementFixture : public ::testing::Test {
public:
    static constexpr int BeanFirstPrice = MetaTestState::BeanFirstPrice;

protected:
    void SetUp() override
    {
        savedRoots = engine::Resources::Roots();
        MetaTestState::UseSound(sounds, "achievement", 0.5);
        ResetStatics();
        clock = std::make_shared<engine::FakeWallClock>();
        engine::WallClock::Install(clock);
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        auto sink = std::make_unique<platform::AnalyticsSink>();
        analytics = sink.get();
        platform::AnalyticsSink::Install(std::move(sink));
        auto network = std::make_unique<FakeSocialNetwork>();
        social = network.get();
        platform::SocialNetwork::Install(std::move(network));
        auto service = std::make_unique<FakeGameService>();
        gameService = service.get();
        platform::GameService::Install(std::move(service));
        StartApp(std::make_unique<FakeCloudSave>("this-device", [this] { return clock->utcMillis++; }));
        SetPrices();
        StartScene();
    }

    void TearDown() override
    {
        driver.reset();
        ResetStatics();
        platform::GameService::Install(nullptr);
        platform::SocialNetwork::Install(nullptr);
        platform::AnalyticsSink::Install(nullptr);
        platform::CloudSave::Install(nullptr);
        platform::Preferences::Install(nullptr);
        platform::Settings::Install(nullptr);
        engine::WallClock::Install(nullptr);
        engine::Resources::SetRoots(savedRoots);
    }

    static void ResetStatics() { MetaTestState::ResetStatics(); }

    // A cloud facility as at app start: the save manager's variables start from its local copy.
    void StartApp(std::unique_ptr<FakeCloudSave> facility)
    {
        cloud = facility.get();
        platform::CloudSave::Install(std::move(facility));
        SaveManager::SetupCloudVars();
    }

    static void SetPrices() { MetaTestState::SetPrices(); }

    // A fresh engine with a camera, a started sound service and the service's template placed.
    void StartScene()
    {
        driver = std::make_unique<TestDriver>();
        MetaTemplates::Register(Eng());
        Eng().CreateObject("QuarvelFacebook")->AddComponent<QuarvelFacebook>();
        auto* camera = Eng().CreateObject("Camera")->AddComponent<engine::Camera>();
        camera->SetMain(true);
        Eng().CreateObject("SoundManager")->AddComponent<SoundManager>();
        manager = MetaTemplates::PlaceAchievementManager(camera);
        driver->Step(1);
        Recorder().Clear();
        social->ClearEvents();
    }

    engine::Engine& Eng() { return driver->engine(); }
    engine::AudioRecorder& Recorder() { return Eng().Service<engine::AudioService>().recorder(); }
    double Now() const { return engine::Time::time(); }

    // The award credited for an id: its place in its table.
    static int AwardOf(const std::string& id) { return AchievementFunctions::Find(id)->Earnings; }

    // The banner on screen and its texts.
    engine::GameObject* Banner() const { return manager->obj.Get(); }
    std::string BannerText(const std::string& child) const
    {
        engine::GameObject* banner = Banner();
        engine::Transform* node = banner ? banner->transform()->Find(child) : nullptr;
        return node ? node->gameObject()->GetComponent<engine::TextMesh>()->text() : "";
    }
    float BannerY() const { return Banner()->transform()->localPosition().y; }

    // The "achievement" events of the analytics record, as (name, hill).
    std::vector<std::pair<std::string, std::string>> AchievementEvents() const
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const platform::AnalyticsEvent& event : analytics->Events()) {
            if (event.name == "achievement") {
                std::string name;
                std::string hill;
                for (const auto& [key, value] : event.parameters) {
                    (key == "name" ? name : hill) = value;
                }
                out.emplace_back(name, hill);
            }
        }
        return out;
    }

    // Types of the banner analytics ("Achievement Unlocked" social events), oldest first.
    std::vector<std::string> BannersLogged() const
    {
        std::vector<std::string> out;
        for (const FakeSocialNetwork::AppEvent& event : social->Events()) {
            auto parameters = FakeSocialNetwork::AsText(event.parameters);
            if (event.name == "Achievement Unlocked" && parameters && !parameters->empty()) {
                out.push_back(parameters->front().second);
            }
        }
        return out;
    }

    TempFolder sounds;
    std::vector<std::string> savedRoots;
    std::shared_ptr<engine::FakeWallClock> clock;
    platform::AnalyticsSink* analytics = nullptr;
    FakeSocialNetwork* social = nullptr;
    FakeGameService* gameService = nullptr;
    FakeCloudSave* cloud = nullptr;
    std::unique_ptr<TestDriver> driver;
    AchievementManager* manager = nullptr;
};

} // namespace tz
