/*
 * Sets up and tears down an in-process app around the backend bridge, with several players sharing
 * one store file. SetUp arranges resources and engine services around InstallBridgeApp; a test
 * then calls NewRun to put a backend and push messaging in place, and StartUntilReady to start the
 * bridge over them. Writes by other players go through further backend objects kept by player
 * name, while Document and Shell open the same file directly with sqlite. The raw analytics and
 * push pointers refer to objects handed over to the installed services, so they are usable only
 * while those stay installed.
 */
#include "game/online/OnlineFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/WavBytes.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "meta/airstrike/AirstrikeNotificationCanvas.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "platform/AnalyticsSink.h"
#include "platform/Device.h"
#include "platform/MemoryPreferences.h"
#include "platform/PlatformService.h"
#include "platform/Preferences.h"
#include "platform/PushMessaging.h"
#include "platform/RemoteConfig.h"
#include "platform/Settings.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "presentation/Localizer.h"
#include "presentation/SoundManager.h"
#include "support/FakePushMessaging.h"

namespace tz {

OnlineFixture::OnlineFixture() = default;

OnlineFixture::~OnlineFixture() = default;

void OnlineFixture::SetUp()
{
    SoundManager::ResetState();
    Localizer::ResetForTests();
    // Saved before the list is changed, so that TearDown can put back exactly what was there.
    savedRoots = engine::Resources::Roots();
    const std::filesystem::path clip =
        folder.Path() / "res" / "Sounds" / "SFX" / (std::string(TestClip) + ".wav");
    std::filesystem::create_directories(clip.parent_path());
    // The unnamed stream closes at the end of this statement, so the clip is complete on disk
    // before the sound manager is created.
    std::ofstream(clip, std::ios::binary) << SilentWav(44100, 2, 4410);
    std::vector<std::string> roots{(folder.Path() / "res").string()};
    // The test's folder stands ahead of the saved roots, which stay in the list.
    roots.insert(roots.end(), savedRoots.begin(), savedRoots.end());
    engine::Resources::SetRoots(roots);
    InstallBridgeApp();
    // The lambda looks up the service at each pump instead of capturing it, so the messaging
    // object that NewRun installs later is the one pumped.
    driver->engine().Service<platform::PlatformService>().AddPump(
        [] { platform::PushMessaging::Get().Pump(); });
    AirstrikeNotificationCanvas::Register(driver->engine());
    driver->engine().CreateObject("SoundManager")->AddComponent<SoundManager>();
    Localizer::Initialize();
}

void OnlineFixture::TearDown()
{
    RemoveBridgeApp();
    Localizer::ResetForTests();
    SoundManager::ResetState();
    engine::Resources::SetRoots(savedRoots);
}

void OnlineFixture::InstallBridgeApp()
{
    platform::Preferences::Install(std::make_unique<platform::MemoryPreferences>());
    // The pointer is kept for EventNames; ownership passes to the service on the next line, and
    // the pointer dangles once RemoveBridgeApp has uninstalled the sink.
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
    store = (folder.Path() / "backend.sqlite").string();
}

void OnlineFixture::RemoveBridgeApp()
{
    // The bridge goes first, while its driver and services still exist. The driver follows before
    // the services, because its pumps call into LocalBackend and PushMessaging.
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
}

std::string OnlineFixture::UserFile(const std::string& player) const
{
    // The same name gives the same file, so a second run of "a" finds the "a-user.json" of its
    // first run.
    return (folder.Path() / (player + "-user.json")).string();
}

FakeBackend& OnlineFixture::NewRun(const std::string& player)
{
    FirebaseManager::ResetInstance();
    auto backend = std::make_unique<FakeBackend>(store, UserFile(player));
    // Taken before the move empties the unique_ptr; the backend itself does not move, so the
    // reference stays good.
    FakeBackend& installed = *backend;
    platform::LocalBackend::Install(std::move(backend));
    auto messaging = std::make_unique<FakePushMessaging>((folder.Path() / (player + "-push.json")).string());
    push = messaging.get();
    platform::PushMessaging::Install(std::move(messaging));
    return installed;
}

bool OnlineFixture::StartUntilReady()
{
    FirebaseManager::Init();
    return driver->RunUntil([] { return FirebaseManager::instance().IsFullyInitialized(); }, 3.0,
                            "the bridge fully initialised");
}

std::string OnlineFixture::MakePlayer(const std::string& player)
{
    NewRun(player);
    // A gtest ASSERT can't be used in a function that returns a value, so a failed start is
    // recorded and the code goes on, giving "" when there is no uid.
    EXPECT_TRUE(StartUntilReady());
    return FirebaseManager::GetCurrentUserID().value_or("");
}

FakeBackend& OnlineFixture::Other(const std::string& player)
{
    // The first use of a name inserts an empty slot and fills it; later calls return the same
    // backend, so operations begun on it can still be completed by PumpOther.
    auto& slot = others[player];
    if (!slot) {
        slot = std::make_unique<FakeBackend>(store, UserFile(player));
    }
    return *slot;
}

void OnlineFixture::PumpOther(const std::string& player)
{
    Other(player).Pump();
}

std::string OnlineFixture::WriteAs(const std::string& player, const platform::BackendBatch& batch)
{
    // This text survives if the single pump below doesn't complete the commit, so a missing answer
    // can't pass for a result.
    std::string result = "not run";
    Other(player).Commit(batch, [&result](const std::string& error) { result = error; });
    PumpOther(player);
    return result;
}

std::optional<engine::JsonValue> OnlineFixture::Document(const std::string& path)
{
    std::optional<engine::JsonValue> fields;
    sqlite3* db = nullptr;
    if (sqlite3_open(store.c_str(), &db) != SQLITE_OK) {
        // sqlite3_open can hand out a handle even when it fails, so it is closed here too; closing
        // null does nothing.
        sqlite3_close(db);
        return fields;
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fields FROM documents WHERE path = ?1", -1, &select, nullptr) ==
        SQLITE_OK) {
        // Binding keeps quotes in the path from changing the SQL. Parameters count from 1, while
        // the column read below counts from 0.
        sqlite3_bind_text(select, 1, path.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(select) == SQLITE_ROW) {
            // Parsed before the finalize, which ends the life of the column text.
            fields = engine::ParseJson(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        }
    }
    // Finalizing null after a failed prepare does nothing. The statement has to go before the
    // close, which would otherwise report the database as busy.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return fields;
}

void OnlineFixture::Shell(const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<std::string> OnlineFixture::EventNames(const std::vector<std::string>& only) const
{
    std::vector<std::string> names;
    for (const platform::AnalyticsEvent& event : analytics->Events()) {
        // An empty filter passes every event. Repeats are kept: events A, B, A filtered by A give
        // A, A.
        if (only.empty() || std::find(only.begin(), only.end(), event.name) != only.end()) {
            names.push_back(event.name);
        }
    }
    return names;
}

void OnlineFixture::UseTimeServer(const std::optional<std::string>& date)
{
    constexpr const char* server = "https://time.example.test/";
    auto settings = std::make_unique<platform::Settings>();
    // The setting and the fake route share one address, so the bridge's request meets the route.
    // The new Settings object replaces the installed one whole, including any values a test had
    // set there.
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

AirstrikeNotifications& OnlineFixture::Layer()
{
    return AirstrikeNotifications::instance();
}

int OnlineFixture::ClipPlays(const std::string& clip)
{
    return driver->engine().Service<engine::AudioService>().recorder().Count(engine::AudioCall::PlayOneShot,
                                                                             clip);
}

} // namespace tz
