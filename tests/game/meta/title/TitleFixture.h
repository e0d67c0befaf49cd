#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioService.h"
#include "engine/render/RenderService.h"
#include "engine/render/Window.h"
#include "engine/toolkit/TappableItem.h"
#include "game/app/startup/StartupFixture.h"
#include "meta/TitleScene.h"
#include "meta/TitleUIManager.h"
#include "platform/PlatformService.h"
#include "platform/Settings.h"
#include "platform/UrlOpener.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "presentation/SoundManager.h"

namespace tz {

// A fresh app run (the start-up fixture's) that goes straight to the title: the persistent managers of
// the first scene (save manager, economy, loader, sound service), a chosen screen, a fake network
// answering the game web API's "/time", a recording address opener, the title's debug taps on and the
// title's track events on the allow-list.
class TitleFixture : public StartupFixture {
protected:
    static constexpr const char* ApiHost = "https://api.test";

    void SetUp() override
    {
        StartupFixture::SetUp();
        auto transport = std::make_unique<platform::FakeHttpTransport>();
        network = transport.get();
        platform::Http::Install(std::make_unique<platform::Http>(std::move(transport)));
        auto settings = std::make_unique<platform::Settings>();
        settings->Set("game_api_host", ApiHost);
        settings->Set("store_page_url", "https://store.test/tumblezot");
        platform::Settings::Install(std::move(settings));
        platform::UrlOpener::Install(std::make_unique<platform::UrlOpener>(true));
        SetScreen(1280, 720);
        EconomyLoader::trackedEvents = {"titlePlayGame",      "titleGotoStore",   "titleGotoAchievements",
                                        "titleGotoAirstrike", "titleGotoTheater", "titleSwitchHill"};
        QuarvelLocalization::Load();
        TitleUIManager::debugTools = true;
        driver->engine().Service<platform::PlatformService>();
    }

    void TearDown() override
    {
        StartupFixture::TearDown();
        TitleUIManager::debugTools = TitleUIManager::DebugToolsBuildDefault();
        SoundManager::ResetState();
        platform::UrlOpener::Install(nullptr);
        platform::Settings::Install(nullptr);
        platform::Http::Install(nullptr);
    }

    // The device's screen (and the render target the cameras fit to).
    void SetScreen(int width, int height)
    {
        platform::DeviceOverrides overrides;
        overrides.memoryMb = 4096;
        overrides.uniqueId = "test-device-id";
        overrides.screenWidth = width;
        overrides.screenHeight = height;
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
        screenWidth = width;
        screenHeight = height;
    }

    // Builds the persistent managers in a first scene, then opens the title (without the loader) and
    // runs until it has started. `firstVisit` is the first title of the app run (the intro plays).
    void OpenTitle(bool firstVisit = true)
    {
        engine::Engine& eng = driver->engine();
        BootManagers();
        SaveManager::FirstLoad = firstVisit;
        eng.LoadScene(TitleScene::SceneName);
        driver->Step(2);
        ASSERT_NE(Title(), nullptr);
    }

    // The persistent managers of the first scene, once; saved values can be set after it.
    void BootManagers()
    {
        engine::Engine& eng = driver->engine();
        eng.Service<engine::RenderService>().AttachWindow(
            engine::Window::OpenNull(screenWidth, screenHeight));
        if (SaveManager::instance != nullptr) {
            return;
        }
        eng.RegisterScene("Boot", [](engine::Scene&) { CoreScenes::BuildManagers(); });
        eng.LoadScene("Boot");
        driver->Step(2);
        // The save manager asks for the server's date when it starts; the title's requests come after.
        bootTimeRequests = AllTimeRequests();
    }

    TitleUIManager* Title() const { return TitleUIManager::instance.Get(); }
    engine::GameObject* Find(const std::string& name) const { return driver->Find(name); }
    engine::TappableItem* Item(const std::string& name) const
    {
        engine::GameObject* object = Find(name);
        return object != nullptr ? object->GetComponent<engine::TappableItem>() : nullptr;
    }
    // Raises the item's click as a finished tap would.
    void Tap(const std::string& name)
    {
        engine::TappableItem* item = Item(name);
        ASSERT_NE(item, nullptr) << name;
        item->clicked.Raise(*item);
    }
    // Runs until the start-up chain has ended ("NextPopup called: None").
    bool ChainEnded() const { return log.Contains("NextPopup called: None"); }

    int TapSounds() const
    {
        return driver->engine().Service<engine::AudioService>().recorder().Count(
            engine::AudioCall::PlayOneShot, "ui_button-tap");
    }
    // Lines of the captured log that start with the prefix, in order.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> out;
        for (const auto& record : log.Records()) {
            if (record.text.rfind(prefix, 0) == 0) {
                out.push_back(record.text);
            }
        }
        return out;
    }
    // Track events sent to the backend analytics with that name.
    int TrackCount(const std::string& name) const
    {
        int count = 0;
        for (const auto& event : platform::AnalyticsSink::Get().Events()) {
            for (const auto& [key, value] : event.parameters) {
                count += event.name == "track" && value == name ? 1 : 0;
            }
        }
        return count;
    }
    // The server's "/time" answer.
    void ServerTime(long long unixSeconds)
    {
        network->AddRoute(std::string(ApiHost) + "/time", 200,
                          "{\"time\": " + std::to_string(unixSeconds) + "}");
    }
    // The "/time" requests the title sent.
    int TimeRequests() const { return AllTimeRequests() - bootTimeRequests; }
    int AllTimeRequests() const
    {
        int count = 0;
        for (const auto& request : network->Requests()) {
            count += request.url.find("/time") != std::string::npos ? 1 : 0;
        }
        return count;
    }

    platform::FakeHttpTransport* network = nullptr;
    int bootTimeRequests = 0;
    int screenWidth = 1280;
    int screenHeight = 720;
};

} // namespace tz
