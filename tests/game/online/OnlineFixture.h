#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../platform/TempFolder.h"
#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "online/FirebaseManager.h"
#include "platform/LocalBackend.h"
#include "support/FakeBackend.h"
#include "support/TestDriver.h"

class AirstrikeNotifications;

namespace platform {
class AnalyticsSink;
}

namespace tz {

class FakePushMessaging;

// App runs of the backend bridge with its social side: every player is a data folder with its own sign-in
// file and push token, all over one store file, so two players can befriend, strike and message each
// other. Only one player's bridge runs at a time; another player's writes are made through a second
// backend object on the same store (Other), as another install on the machine would make them. The
// notification layer, the string tables and a sound service with the clip "fart_test" are in place.
class OnlineFixture : public ::testing::Test {
protected:
    // The clip a test message plays.
    static constexpr const char* TestClip = "fart_test";

    OnlineFixture();
    ~OnlineFixture() override;

    void SetUp() override;
    void TearDown() override;

    // The bridge's app alone, without its social side: memory preferences, recorded analytics, a fixed
    // device id, the bridge, online state and economy at their defaults, a driver that pumps the
    // installed backend each frame, and the store's path in the temporary folder. SetUp builds on it;
    // RemoveBridgeApp undoes it and drops every service a test installed.
    void InstallBridgeApp();
    void RemoveBridgeApp();

    std::string UserFile(const std::string& player) const;

    // A new app run of the data folder `player`: a fresh bridge over a fresh backend and push messaging.
    FakeBackend& NewRun(const std::string& player = "a");
    // Starts the bridge and runs until it is fully initialised (profile, listeners, token and its check).
    bool StartUntilReady();
    // Runs a first app run of `player` to make its profile and token; returns its uid.
    std::string MakePlayer(const std::string& player);
    // Another install's backend over the same store, signed in as `player` (made before with MakePlayer).
    // Its operations complete with PumpOther.
    FakeBackend& Other(const std::string& player);
    void PumpOther(const std::string& player);
    // Writes `fields` to `path` as `player` through its own backend object; returns the error text.
    std::string WriteAs(const std::string& player, const platform::BackendBatch& batch);
    // A document's fields read straight from the store; none when absent.
    std::optional<engine::JsonValue> Document(const std::string& path);
    // Runs SQL on the store as the sqlite3 shell would.
    void Shell(const std::string& sql);
    // The analytics event names in order, those of `only` alone when given.
    std::vector<std::string> EventNames(const std::vector<std::string>& only = {}) const;
    // The time server answers every ask with `date` as its "Date" (none: an error status).
    void UseTimeServer(const std::optional<std::string>& date);

    FirebaseManager& Bridge() { return FirebaseManager::instance(); }
    AirstrikeNotifications& Layer();
    int ClipPlays(const std::string& clip);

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
