#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Registration.h"
#include "core/EconomyLoader.h"
#include "core/ManagerUtilities.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Engine.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/ItemSwitches.h"
#include "gameplay/ProceduralTerrain.h"
#include "gameplay/Wobzel.h"
#include "platform/AnalyticsSink.h"
#include "platform/CloudSave.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "support/FakeCloudSave.h"
#include "support/TestDriver.h"

namespace tz {

// A fresh app run for the drop: empty preferences and cloud values (every saved key at its default,
// hill 1), the default economy, every spawn switch on, the gameplay registered as the app registers it
// and the log captured. Tests either load the whole run scene or build a small scene of their own.
class RunFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        platform::CloudSave::Install(std::make_unique<FakeCloudSave>());
        SaveManager::ResetState();
        SaveManager::SetupCloudVars();
        SaveManager::currentWorld = 0;
        EconomyLoader::ResetToDefaults();
        ManagerUtilities::ResetState();
        ItemSwitches::ResetSwitches();
        ItemSwitches::switchMenuEnabled = false;
        // The hill's template listing outlives scenes; each test builds it from its own templates.
        ProceduralTerrain::TemplateListing.clear();
        logSink =
            engine::Log::AddSink([this](const engine::LogRecord& record) { log.push_back(record.text); });
        driver = std::make_unique<TestDriver>();
        Registration::RegisterGame(driver->engine());
    }

    void TearDown() override
    {
        driver.reset();
        engine::Log::RemoveSink(logSink);
        ItemSwitches::ResetSwitches();
        ItemSwitches::switchMenuEnabled = false;
        ManagerUtilities::ResetState();
        EconomyLoader::ResetToDefaults();
        SaveManager::ResetState();
        platform::CloudSave::Install(nullptr);
        platform::Preferences::Install(nullptr);
    }

    engine::Engine& eng() { return driver->engine(); }

    // Loads the run scene with the character free (no starter bike) and lets every object start.
    void LoadRun()
    {
        eng().RegisterScene("Game Free", [](engine::Scene&) { GameplayScenes::BuildGameScene(false); });
        eng().LoadScene("Game Free");
        driver->Step(2);
        ASSERT_NE(Wobzel::instance.Get(), nullptr);
    }

    // Loads the run scene as the game does: the character sits on the starter bike.
    void LoadRunOnBike()
    {
        eng().LoadScene("Game");
        driver->Step(2);
        ASSERT_NE(Wobzel::instance.Get(), nullptr);
    }

    // The small world of one object or one rule: the run manager, the hill (its ground and the physics
    // container its objects live under) and the character free at the hill's start, without the camera,
    // the HUD, the sky or the starter bike. A test of one object on the hill needs no more.
    void LoadHillAndCharacter()
    {
        Build("Hill And Character", [] {
            engine::GameObject* run = engine::Engine::Current().CreateObject("GameManager");
            run->AddComponent<GameManager>();
            ProceduralTerrain* hill = GameplayScenes::BuildHill(nullptr);
            GameplayScenes::BuildWobzel(run, hill->gameStart);
        });
        ASSERT_NE(Wobzel::instance.Get(), nullptr);
        ASSERT_NE(ProceduralTerrain::instance.Get(), nullptr);
    }

    // Builds and loads a scene of its own, then lets its objects start.
    void Build(const std::string& name, std::function<void()> build)
    {
        eng().RegisterScene(name, [build](engine::Scene&) { build(); });
        eng().LoadScene(name);
        driver->Step(2);
    }

    // Owns exactly the given store items.
    void Own(std::set<std::string> items)
    {
        ManagerUtilities::services.getPurchased = [items](const std::string& id) {
            return items.count(id) > 0;
        };
    }

    // Queues a touch event for the next frame, at a screen point in pixels.
    static void Touch(engine::InputEventType type, engine::Vec2 pixels)
    {
        engine::InputEvent event;
        event.type = type;
        event.position = pixels;
        engine::InputSystem::Current().Queue(event);
    }

    // The "error_log" events an analytics sink received.
    static int ErrorLogEvents(const platform::AnalyticsSink& sink)
    {
        int count = 0;
        for (const platform::AnalyticsEvent& e : sink.Events()) {
            count += e.name == "error_log" ? 1 : 0;
        }
        return count;
    }

    // Log lines that contain the text.
    int LogCount(const std::string& text) const
    {
        int count = 0;
        for (const std::string& line : log) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<TestDriver> driver;
    std::vector<std::string> log;
    int logSink = 0;
};

} // namespace tz
