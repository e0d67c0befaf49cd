#pragma once

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/TempFolder.h"
#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/WavBytes.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/AirstrikeNotificationCanvas.h"
#include "meta/AirstrikeNotifications.h"
#include "online/FirebaseManager.h"
#include "platform/AnalyticsSink.h"
#include "platform/BackendFields.h"
#include "platform/Device.h"
#include "platform/FakeHttpTransport.h"
#include "platform/Http.h"
#include "platform/MemoryPreferences.h"
#include "platform/PlatformService.h"
#include "platform/Preferences.h"
#include "platform/PushMessaging.h"
#include "platform/RemoteConfig.h"
#include "platform/Settings.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "support/FakeBackend.h"
#include "support/FakePushMessaging.h"
#include "support/TestDriver.h"

namespace tz {

// App runs of the backend bridge with its social side: every player is a data folder with its own sign-in
// file and push token, all over one store file, so two players can befriend, strike and message each
// other. Only one player's bridge runs at a time; another player's writes are made through a second
// backend object on the same store (Other), as another install on the machine would make them. The
// notification layer, the string tables and a sound service with the clip "fart_test" are in place.
class OnlineFixture : public ::testing::Test {
protected:
    // The clip a test message plays.
    static constexpr const char* TestClip = "fart_test";

    void SetUp() override
    {
        SoundManager::ResetState();
        Localizer::ResetForTests();
        savedRoots = engine::Resources::Roots();
        const std::filesystem::path clip =
            folder.Path() / "res" / "Sounds" / "SFX" / (std::string(TestClip) + ".wav");
        std::filesystem::create_directories(clip.parent_path());
        std::ofstream(clip, std::ios::binary) << SilentWav(44100, 2, 4410);
        std::vector<std::string> roots{(folder.Path() / "res").string()};
        roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
        engine::Resources::SetRoots(roots);
        platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
        analytics = new platform::AnalyticsSink();
        platform::AnalyticsSink::Install(std::unique_ptr<platform::AnalyticsSink>(analytics));
        platform::DeviceOverrides overrides;
        overrides.uniqueId = "test-device-id";
        platform::Device::Install(std::make_unique<platform::Device>(overrides));
        FirebaseManager::ResetInstance();
        OnlineCheck::ResetState();
        EconomyLoader::ResetToDefaults();
        driver = std::make_unique<TestDriver>();
        driver->engine().Service<platform::PlatformService>().AddPump(
            [] { platform::LocalBackend::Get().Pump(); });
        driver->engine().Service<platform::PlatformService>().AddPump(
            [] { platform::PushMessaging::Get().Pump(); });
        AirstrikeNotificationCanvas::Register(driver->engine());
        driver->engine().CreateObject("SoundManager")->AddComponent<SoundManager>();
        Localizer::Initialize();
        store = (folder.Path() / "backend.sqlite").string();
    }

    void TearDown() override
    {
        FirebaseManager::ResetInstance();
        driver.reset();
        others.clear();
        platform::PushMessaging::Install(nullptr);
        platform::LocalBackend::Install(nullptr);
        platform::Http::Install(nullptr);
        platform::Settings::Install(nullptr);
        platform::RemoteConfig::Install(nullptr);
        EconomyLoader::ResetToDefaults();
        OnlineCheck::ResetState();
        platform::Device::Install(nullptr);
        platform::AnalyticsSink::Install(nullptr);
        platform::Preferences::Install(nullptr);
        Localizer::ResetForTests();
        SoundManager::ResetState();
        engine::Resources::SetRoots(savedRoots);
    }

    std::string UserFile(const std::string& player) const
    {
        return (folder.Path() / (player + "-user.json")).string();
    }

    // A new app run of the data folder `player`: a fresh bridge over a fresh backend and push messaging.
    FakeBackend& NewRun(const std::string& player = "a")
    {
        FirebaseManager::ResetInstance();
        auto backend = std::make_unique<FakeBackend>(store, UserFile(player));
        FakeBackend& installed = *backend;
        platform::LocalBackend::Install(std::move(backend));
        auto messaging =
            std::make_unique<FakePushMessaging>((folder.Path() / (player + "-push.json")).string());
        push = messaging.get();
        platform::PushMessaging::Install(std::move(messaging));
        return installed;
    }

    // Starts the bridge and runs until it is fully initialised (profile, listeners, token and its check).
    bool StartUntilReady()
    {
        FirebaseManager::Init();
        return driver->RunUntil([] { return FirebaseManager::instance().IsFullyInitialized(); }, 3.0,
                                "the bridge fully initialised");
    }

    // Runs a first app run of `player` to make its profile and token; returns its uid.
    std::string MakePlayer(const std::string& player)
    {
        NewRun(player);
        EXPECT_TRUE(StartUntilReady());
        return FirebaseManager::GetCurrentUserID().value_or("");
    }

    // Another install's backend over the same store, signed in as `player` (made before with MakePlayer).
    // Its operations complete with PumpOther.
    FakeBackend& Other(const std::string& player)
    {
        auto& slot = others[player];
        if (!slot) {
            slot = std::make_unique<FakeBackend>(store, UserFile(player));
        }
        return *slot;
    }
    void PumpOther(const std::string& player) { Other(player).Pump(); }

    // Writes `fields` to `path` as `player` through its own backend object; returns the error text.
    std::string WriteAs(const std::string& player, const platform::BackendBatch& batch)
    {
        std::string result = "not run";
        Other(player).Commit(batch, [&result](const std::string& error) { result = error; });
        PumpOther(player);
        return result;
    }

    // A document's fields read straight from the store; none when absent.
    std::optional<engine::JsonValue> Document(const std::string& path)
    {
        std::optional<engine::JsonValue> fields;
        sqlite3* db = nullptr;
        if (sqlite3_open(store.c_str(), &db) != SQLITE_OK) {
            sqlite3_close(db);
            return fields;
        }
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT fields FROM documents WHERE path = ?1", -1, &select, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(select, 1, path.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) {
                fields = engine::ParseJson(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
            }
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        return fields;
    }

    // Runs SQL on the store as the sqlite3 shell would.
    void Shell(const std::string& sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The analytics event names in order, those of `only` alone when given.
    std::vector<std::string> EventNames(const std::vector<std::string>& only = {}) const
    {
        std::vector<std::string> names;
        for (const platform::AnalyticsEvent& event : analytics->Events()) {
            if (only.empty() || std::find(only.begin(), only.end(), event.name) != only.end()) {
                names.push_back(event.name);
            }
        }
        return names;
    }

    // The time server answers every ask with `date` as its "Date" (none: an error status).
    void UseTimeServer(const std::optional<std::string>& date)
    {
        constexpr const char* server = "https://time.example.test/";
        auto settings = std::make_unique<platform::Settings>();
        settings->Set(FirebaseManager::TimeServerSetting, server);
        platform::Settings::Install(std::move(settings));
        auto fake = std::make_unique<platform::FakeHttpTransport>();
        platform::FakeHttpRoute route;
        route.url = server;
        route.status = date ? 200 : 503;
        if (date) {
            route.headers.Set("Date", *date);
        }
        fake->AddRoute(route);
        platform::Http::Install(std::make_unique<platform::Http>(std::move(fake)));
    }

    FirebaseManager& Bridge() { return FirebaseManager::instance(); }
    AirstrikeNotifications& Layer() { return AirstrikeNotifications::instance(); }
    int ClipPlays(const std::string& clip)
    {
        return driver->engine().Service<engine::AudioService>().recorder().Count(
            engine::AudioCall::PlayOneShot, clip);
    }

    TempFolder folder;
    std::string store;
    std::vector<std::string> savedRoots;
    platform::AnalyticsSink* analytics = nullptr;
    FakePushMessaging* push = nullptr;
    std::unique_ptr<TestDriver> driver;
    std::map<std::string, std::unique_ptr<FakeBackend>> others;
    engine::LogCapture log;
};

} // namespace tz
