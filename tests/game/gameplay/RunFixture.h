#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/input/ScriptedInput.h"
#include "engine/scene/Engine.h"
#include "gameplay/GameManager.h"
#include "gameplay/GameplayScenes.h"
#include "gameplay/ItemSwitches.h"
#include "gameplay/character/Wobzel.h"
#include "gameplay/terrain/ProceduralTerrain.h"
#include "platform/AnalyticsSink.h"
#include "platform/Preferences.h"
#include "support/TestDriver.h"

namespace tz {

// A fresh app run for the drop: empty preferences and cloud values (every saved key at its default,
// hill 1), the default economy, every spawn switch on, the gameplay registered as the app registers it
// and the log captured. Tests either load the whole run scene or build a small scene of their own.
class RunFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::Engine& eng() { return driver->engine(); }

    // Loads the run scene with the character free (no starter bike) and lets every object start.
    void LoadRun();

    // Loads the run scene as the game does: the character sits on the starter bike.
    void LoadRunOnBike();

    // The small world of one object or one rule: the run manager, the hill (its ground and the physics
    // container its objects live under) and the character free at the hill's start, without the camera,
    // the HUD, the sky or the starter bike. A test of one object on the hill needs no more.
    void LoadHillAndCharacter();

    // Builds and loads a scene of its own, then lets its objects start.
    void Build(const std::string& name, std::function<void()> build);

    // Owns exactly the given store items.
    void Own(std::set<std::string> items);

    // Queues a touch event for the next frame, at a screen point in pixels.
    static void Touch(engine::InputEventType type, engine::Vec2 pixels);

    // The "error_log" events an analytics sink received.
    static int ErrorLogEvents(const platform::AnalyticsSink& sink);

    // Log lines that contain the text.
    int LogCount(const std::string& text) const;

    std::unique_ptr<TestDriver> driver;
    std::vector<std::string> log;
    int logSink = 0;
};

} // namespace tz
