#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "MetaTestState.h"
#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/TempFolder.h"
#include "engine/audio/WavBytes.h"
#include "engine/base/Log.h"
#include "engine/base/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ScrollableArea.h"
#include "engine/toolkit/TapDispatcher.h"
#include "engine/toolkit/TextMesh.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "meta/MetaTemplates.h"
#include "meta/achievements/AchievementFunctions.h"
#include "meta/achievements/AchievementsScene.h"
#include "meta/achievements/AchievementsUIManager.h"
#include "online/FirebaseManager.h"
#include "platform/Device.h"
#include "platform/GameService.h"
#include "platform/MemoryPreferences.h"
#include "platform/PlatformService.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/cloud_save/CloudSave.h"
#include "platform/http/CurlHttpTransport.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "presentation/Localizer.h"
#include "presentation/QuarvelLocalization.h"
#include "presentation/SoundManager.h"
#include "store/StoreFunctions.h"
#include "support/CannedReplyServer.h"
#include "support/FakeCloudSave.h"
#include "support/FakeGameService.h"
#include "support/TestDriver.h"

namespace tz {

// The achievements screen on a 1280x720 headless screen, over the game-service and cloud-save fakes, a
// fake wall clock (5 March 2024 14:07:09.045 local time), preferences in memory, the English string table,
// a sound service that knows the tap sound, the real HTTP client and a local web server as the game web
// API. The catalogue gives the bean the tier prices 150, 300, ...; every achievement has an award of
// 10 x (its place in its table + 1). Tests seed saved values, then open the screen with Open().
class AchievementsScreenFixture : public ::testing::Test {
public:
    static constexpr int Width = 1280;
    static constexpr int Height = 720;
    static constexpr int BeanFirstPrice = MetaTestState::BeanFirstPrice;

protected:
    void SetUp() override
    {
        savedRoots = engine::Resources::Roots();
        MetaTestState::UseSound(sounds, AchievementsUIManager::TapSound, 0.1);
        MetaTestState::ResetStatics();
        clock = std::make_shared<engine::FakeWallClock>();
        clock->local = {2024, 3, 5, 14, 7, 9, 45};
        engine::WallClock::Install(clock);
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::DeviceOverrides overrides;
        overrides.uniqueId = "test-device";
        overrides.screenWidth = Width;
        overrides.screenHeight = Height;
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
        auto settings = std::make_unique<platform::Settings>();
        settings->Set("game_api_host", server.Url());
        server.Answer(200, "[]");
        platform::Settings::Install(std::move(settings));
        auto service = std::make_unique<FakeGameService>();
        gameService = service.get();
        platform::GameService::Install(std::move(service));
        auto facility = std::make_unique<FakeCloudSave>("this-device", [this] { return clock->utcMillis++; });
        cloud = facility.get();
        platform::CloudSave::Install(std::move(facility));
        SaveManager::SetupCloudVars();
        platform::Http::Install(
            std::make_unique<platform::Http>(std::make_unique<platform::CurlHttpTransport>()));
        SaveManager::services.requestServerTime = [this](SaveManager::ServerTimeDone) {
            ++serverTimeRequests;
        };
        SaveManager::instance = &saveManager;
        Localizer::Initialize();
        MetaTestState::SetPrices();

        driver = std::make_unique<TestDriver>();
        Eng().Service<engine::RenderService>().AttachWindow(engine::Window::OpenNull(Width, Height));
        auto& pumps = Eng().Service<platform::PlatformService>();
        pumps.AddPump([] { platform::CloudSave::Get().Pump(); });
        pumps.AddPump([] { platform::GameService::Get().Pump(); });
        MetaTemplates::Register(Eng());
        Eng().RegisterScene("Elsewhere", [](engine::Scene&) {});
        engine::GameObject* sound = Eng().CreateObject("SoundManager");
        sound->AddComponent<SoundManager>();
        Eng().DontDestroyOnLoad(sound);
    }

    void TearDown() override
    {
        driver.reset();
        MetaTestState::ResetStatics();
        platform::Http::Install(nullptr);
        platform::GameService::Install(nullptr);
        platform::CloudSave::Install(nullptr);
        platform::Settings::Install(nullptr);
        platform::Device::Install(nullptr);
        platform::Preferences::Install(nullptr);
        engine::WallClock::Install(nullptr);
        engine::Resources::SetRoots(savedRoots);
    }

    engine::Engine& Eng() { return driver->engine(); }

    // Loads the screen and runs until it has started; with `download`, also until the top list is in.
    AchievementsUIManager* Open(bool download = true)
    {
        Eng().LoadScene("Achievements");
        driver->Step(2);
        if (download) {
            WaitForDownload();
        }
        return Screen();
    }

    AchievementsUIManager* Screen() const
    {
        return driver->engine().FindObjectOfType<AchievementsUIManager>();
    }

    // Runs frames (giving the local server time to answer) until no request is in flight, then one more
    // so the screen takes the reply in.
    void WaitForDownload()
    {
        for (int i = 0; i < 4000 && platform::Http::Get().ActiveCount() > 0; ++i) {
            driver->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(platform::Http::Get().ActiveCount(), 0u) << "the top list never arrived";
        driver->Step();
    }

    // A tap (down and up) on the middle of a named object, through the screen's camera.
    void Tap(const std::string& name)
    {
        engine::GameObject* object = driver->Find(name);
        ASSERT_NE(object, nullptr) << name;
        engine::Camera* camera = Eng().FindObjectOfType<engine::Camera>();
        const engine::Vec3 screen = camera->WorldToScreenPoint(object->transform()->position());
        auto& taps = Eng().Service<engine::TapDispatcher>();
        taps.TouchDown(0, {screen.x, screen.y});
        taps.TouchUp(0, {screen.x, screen.y});
        driver->Step();
    }

    // The text of the object at a path under `root` ("" for `root` itself), or null.
    static engine::TextMesh* TextAt(engine::GameObject* root, const std::string& path)
    {
        engine::Transform* node = root == nullptr ? nullptr
                                  : path.empty()  ? root->transform()
                                                  : root->transform()->Find(path);
        return node ? node->gameObject()->GetComponent<engine::TextMesh>() : nullptr;
    }
    static std::string TextOf(engine::GameObject* root, const std::string& path = "")
    {
        engine::TextMesh* text = TextAt(root, path);
        return text ? text->text() : std::string();
    }
    static float TextWidth(engine::GameObject* root, const std::string& path)
    {
        engine::TextMesh* text = TextAt(root, path);
        return text ? text->EstimatedBounds().size().x : 0.0f;
    }

    // The rows under a list's content, in order.
    static std::vector<engine::GameObject*> Rows(engine::ScrollableArea* area)
    {
        std::vector<engine::GameObject*> rows;
        for (const auto& child : area->contentContainer()->children()) {
            if (!child->IsDestroying()) {
                rows.push_back(child.get());
            }
        }
        return rows;
    }

    // Log lines that start with `prefix`.
    static int LinesStartingWith(const engine::LogCapture& log, const std::string& prefix)
    {
        int count = 0;
        for (const auto& record : log.Records()) {
            count += record.text.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    TempFolder sounds;
    std::vector<std::string> savedRoots;
    std::shared_ptr<engine::FakeWallClock> clock;
    FakeGameService* gameService = nullptr;
    FakeCloudSave* cloud = nullptr;
    SaveManager saveManager;
    int serverTimeRequests = 0;
    // The game web API's "/scores/<hill>/" on 127.0.0.1.
    CannedReplyServer server{R"(/scores/(\d+)/)"};
    std::unique_ptr<TestDriver> driver;
};

} // namespace tz
