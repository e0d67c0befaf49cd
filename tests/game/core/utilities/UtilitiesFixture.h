#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DeviceFeedback.h"
#include "core/EconomyLoader.h"
#include "core/ItemOwnership.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "engine/base/WallClock.h"
#include "engine/scene/Engine.h"
#include "gameplay/EffectObjects.h"
#include "online/FirebaseManager.h"
#include "online/QuarvelFacebook.h"
#include "platform/AnalyticsSink.h"
#include "platform/Device.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "platform/Settings.h"
#include "platform/SocialNetwork.h"
#include "platform/cloud_save/CloudSave.h"
#include "support/FakeCloudSave.h"
#include "support/FakeSocialNetwork.h"
#include "support/TestDriver.h"

namespace tz {

using Params = std::vector<std::pair<std::string, std::string>>;

// A fresh install for every test: preferences in memory, the scriptable cloud facility, an in-memory
// backend analytics recorder, the social wrapper over a recording social
// network, a fixed device id, no deployment settings,
// the built-in economy and the app-start state of the save manager, the utilities and the online state.
class UtilitiesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock = std::make_shared<engine::FakeWallClock>();
        engine::WallClock::Install(clock);
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        auto facility = std::make_unique<FakeCloudSave>("this-device");
        cloud = facility.get();
        platform::CloudSave::Install(std::move(facility));
        auto sink = std::make_unique<platform::AnalyticsSink>();
        backend = sink.get();
        platform::AnalyticsSink::Install(std::move(sink));
        auto network = std::make_unique<FakeSocialNetwork>();
        social = network.get();
        platform::SocialNetwork::Install(std::move(network));
        // The wrapper is a component: it goes into the test's own engine, or into one of its own.
        if (!engine::Engine::HasCurrent()) {
            wrapperEngine = std::make_unique<TestDriver>();
        }
        engine::Engine::Current().CreateObject("QuarvelFacebook")->AddComponent<QuarvelFacebook>();
        platform::DeviceOverrides overrides;
        overrides.uniqueId = "random-device-id";
        overrides.model = "Test Phone 3.1";
        overrides.operatingSystem = "Linux 6.1";
        overrides.appVersion = "1.2";
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
        platform::Settings::Install(std::make_unique<platform::Settings>());
        FirebaseManager::ResetInstance();
        SaveManager::ResetState();
        EconomyLoader::ResetToDefaults();
        EconomyLoader::ResetDataBlocks();
        DeviceFeedback::ResetState();
        ItemOwnership::ResetState();
        EffectObjects::ResetState();
        OnlineCheck::ResetState();
        SaveManager::SetupCloudVars();
    }

    void TearDown() override
    {
        OnlineCheck::ResetState();
        DeviceFeedback::ResetState();
        ItemOwnership::ResetState();
        EffectObjects::ResetState();
        EconomyLoader::ResetDataBlocks();
        EconomyLoader::ResetToDefaults();
        SaveManager::ResetState();
        FirebaseManager::ResetInstance();
        platform::Settings::Install(nullptr);
        platform::Device::Install(nullptr);
        wrapperEngine.reset();
        platform::SocialNetwork::Install(nullptr);
        platform::AnalyticsSink::Install(nullptr);
        platform::CloudSave::Install(nullptr);
        platform::Preferences::Install(nullptr);
        engine::WallClock::Install(nullptr);
    }

    std::shared_ptr<engine::FakeWallClock> clock;
    FakeCloudSave* cloud = nullptr;
    platform::AnalyticsSink* backend = nullptr;
    // The social network behind the wrapper, recording its app events.
    FakeSocialNetwork* social = nullptr;
    std::unique_ptr<TestDriver> wrapperEngine;
};

} // namespace tz
