/*
 * Gives each test a clean set of global state and an engine of its own, and offers short ways to
 * load or build a scene. SetUp installs the in-memory stores, resets the static game state and
 * only then creates the driver and registers the game; TearDown destroys the driver first and
 * removes the stores last. The scene helpers need that driver and step two frames after loading.
 */
#include "RunFixture.h"

#include "app/Registration.h"
#include "core/DeviceFeedback.h"
#include "core/ItemOwnership.h"
#include "engine/input/InputSystem.h"
#include "gameplay/EffectObjects.h"
#include "platform/MemoryPreferences.h"
#include "platform/cloud_save/CloudSave.h"
#include "support/FakeCloudSave.h"

namespace tz {

void RunFixture::SetUp()
{
    // Both stores are installed before SaveManager sets up its cloud values.
    platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
    platform::CloudSave::Install(std::make_unique<FakeCloudSave>());
    SaveManager::ResetState();
    SaveManager::SetupCloudVars();
    SaveManager::currentWorld = 0;
    EconomyLoader::ResetToDefaults();
    DeviceFeedback::ResetState();
    ItemOwnership::ResetState();
    EffectObjects::ResetState();
    ItemSwitches::ResetSwitches();
    ItemSwitches::switchMenuEnabled = false;
    // The hill's template listing outlives scenes; each test builds it from its own templates.
    ProceduralTerrain::TemplateListing.clear();
    // The sink captures this fixture, so it has to be removed before the fixture goes away.
    logSink = engine::Log::AddSink([this](const engine::LogRecord& record) { log.push_back(record.text); });
    driver = std::make_unique<TestDriver>();
    Registration::RegisterGame(driver->engine());
}

void RunFixture::TearDown()
{
    // The engine goes first, while the log sink and the stores are still there for whatever its
    // objects do on the way out.
    driver.reset();
    engine::Log::RemoveSink(logSink);
    ItemSwitches::ResetSwitches();
    ItemSwitches::switchMenuEnabled = false;
    DeviceFeedback::ResetState();
    ItemOwnership::ResetState();
    EffectObjects::ResetState();
    EconomyLoader::ResetToDefaults();
    SaveManager::ResetState();
    platform::CloudSave::Install(nullptr);
    platform::Preferences::Install(nullptr);
}

void RunFixture::LoadRun()
{
    eng().RegisterScene("Game Free", [](engine::Scene&) { GameplayScenes::BuildGameScene(false); });
    eng().LoadScene("Game Free");
    driver->Step(2);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(Wobzel::instance.Get(), nullptr);
}

void RunFixture::LoadRunOnBike()
{
    eng().LoadScene("Game");
    driver->Step(2);
    ASSERT_NE(Wobzel::instance.Get(), nullptr);
}

void RunFixture::LoadHillAndCharacter()
{
    Build("Hill And Character", [] {
        engine::GameObject* run = engine::Engine::Current().CreateObject("GameManager");
        run->AddComponent<GameManager>();
        // The hill is built before the character because it supplies the start point that the
        // character is placed at.
        ProceduralTerrain* hill = GameplayScenes::BuildHill(nullptr);
        GameplayScenes::BuildWobzel(run, hill->gameStart);
    });
    ASSERT_NE(Wobzel::instance.Get(), nullptr);
    ASSERT_NE(ProceduralTerrain::instance.Get(), nullptr);
}

void RunFixture::Build(const std::string& name, std::function<void()> build)
{
    // The builder is copied into the scene's callback; what it captured by reference must still be
    // alive when the scene loads.
    eng().RegisterScene(name, [build](engine::Scene&) { build(); });
    eng().LoadScene(name);
    driver->Step(2);
}

void RunFixture::Own(std::set<std::string> items)
{
    // Replaces the lookup as a whole, so a second call forgets the items of the first.
    ItemOwnership::services.getPurchased = [items](const std::string& id) { return items.count(id) > 0; };
}

void RunFixture::Touch(engine::InputEventType type, engine::Vec2 pixels)
{
    engine::InputEvent event;
    event.type = type;
    event.position = pixels;
    engine::InputSystem::Current().Queue(event);
}

int RunFixture::ErrorLogEvents(const platform::AnalyticsSink& sink)
{
    int count = 0;
    for (const platform::AnalyticsEvent& e : sink.Events()) {
        count += e.name == "error_log" ? 1 : 0;
    }
    return count;
}

int RunFixture::LogCount(const std::string& text) const
{
    int count = 0;
    for (const std::string& line : log) {
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        count += line.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

} // namespace tz
