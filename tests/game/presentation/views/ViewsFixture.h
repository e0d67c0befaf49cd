/*
 * Runs view tests against a fresh engine and puts the shared statics back around each one. SetUp
 * clears the statics and economy, installs preferences and a device, and starts the driver last;
 * TearDown drops the driver first and then undoes the rest. Eng and Make go through the driver, so
 * they work only between those two calls.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/EconomyLoader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Engine.h"
#include "platform/Device.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "presentation/AspectBars.h"
#include "presentation/AspectBumper.h"
#include "presentation/CoreAnim.h"
#include "presentation/StarCounterPlus.h"
#include "presentation/TapMeterLogic.h"
#include "support/TestDriver.h"

namespace tz {

// A headless engine with in-memory preferences, a 1280x720 device without insets, the economy's
// defaults and every class-level switch and seam of the view components back at its default.
class ViewsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Cleared here as well as in TearDown, so a value set by a test outside this fixture
        // cannot leak in.
        ResetStatics();
        EconomyLoader::ResetToDefaults();
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        previousDevice = platform::Device::Install(std::make_unique<platform::Device>());
        driver = std::make_unique<TestDriver>();
    }

    void TearDown() override
    {
        driver.reset();
        platform::Device::Install(std::move(previousDevice));
        platform::Preferences::Install(nullptr);
        ResetStatics();
    }

    static void ResetStatics()
    {
        CoreAnim::runPausedQuery = nullptr;
        TapMeterLogic::runPausedQuery = nullptr;
        TapMeterLogic::instance.Reset();
        StarCounterPlus::storeScreenOpen = nullptr;
        StarCounterPlus::findTextShadow = nullptr;
        AspectBumper::bumperEnabled = true;
        AspectBars::barsEnabled = false;
    }

    engine::Engine& Eng() { return driver->engine(); }
    engine::GameObject* Make(const std::string& name, engine::GameObject* parent = nullptr)
    {
        return Eng().CreateObject(name, parent);
    }

    // `count` distinct 1x1 sprites, each of its own colour.
    static std::vector<std::shared_ptr<engine::Sprite>> Sprites(int count)
    {
        std::vector<std::shared_ptr<engine::Sprite>> out;
        for (int i = 0; i < count; ++i) {
            // Index 3 gives grey 30; 25 gives 250, the last value before the byte wraps, and 26
            // gives 260 - 256 = 4.
            const auto shade = static_cast<std::uint8_t>(i * 10);
            auto texture =
                engine::Texture::FromPixels("frame" + std::to_string(i), 1, 1, {shade, shade, shade, 255});
            out.push_back(engine::Sprite::Create(texture));
        }
        return out;
    }

    // Owns the device that SetUp replaced until TearDown moves it back.
    std::unique_ptr<platform::Device> previousDevice;
    std::unique_ptr<TestDriver> driver;
};

} // namespace tz
