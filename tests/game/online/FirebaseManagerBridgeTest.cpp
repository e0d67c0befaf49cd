/*
 * Runs the backend bridge through its start chain (dependency check, sign-in, profile, remote
 * configuration) and checks the log, the stored rows and the static state it leaves. A typical
 * test prepares the store with Shell, calls NewRun to replace bridge and backend, starts the
 * bridge, steps frames and then reads counts from the fake backend. Remote rows must be in the
 * store before the start that is to see them. The A/B table tests skip the chain and call
 * ApplyRemoteConfig directly, and the last tests cover event names and parameters.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EconomyLoader.h"
#include "core/OnlineCheck.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Resources.h"
#include "game/online/OnlineFixture.h"
#include "online/FirebaseManager.h"
#include "platform/AnalyticsSink.h"
#include "platform/RemoteConfig.h"
#include "store/sweepstakes/SweepstakesController.h"
#include "support/FakeBackend.h"
#include "support/FakeRemoteConfig.h"
#include "support/TestDriver.h"

namespace tz {
namespace {

// One row of the store's documents table.
struct Row {
    std::string path;
    std::string fields;
};

// App runs of the backend bridge over a store file in a temporary folder: each run is a fresh bridge over
// a fresh backend object, as after a restart; data folders differ by their sign-in file. The bridge runs
// without push messaging, the notification layer or sounds: its own start chain alone.
class BridgeTest : public OnlineFixture {
protected:
    void SetUp() override { InstallBridgeApp(); }

    // DISTANCE_TO_ENTER is static and outlives the test. One test raises it to 30000 through a
    // remote row, and without the reset a later test that expects 25000 would depend on the order
    // of the run.
    void TearDown() override
    {
        RemoveBridgeApp();
        SweepstakesController::DISTANCE_TO_ENTER = SweepstakesController::DefaultDistanceToEnter;
    }

    // A new app run of the data folder `player` over `storePath` (the shared store by default).
    FakeBackend& NewRun(const std::string& player = "a", std::string storePath = "")
    {
        // The reference is taken before the move because the unique_ptr is empty afterwards; the
        // object itself stays where it is. Ownership passes to the installed backend, so tests
        // read the counts of one run before they start the next.
        FirebaseManager::ResetInstance();
        auto backend = std::make_unique<FakeBackend>(storePath.empty() ? store : storePath, UserFile(player));
        FakeBackend& installed = *backend;
        platform::LocalBackend::Install(std::move(backend));
        return installed;
    }

    // Starts the bridge and runs until its profile is in place (or the frames run out).
    bool StartUntilFirestore()
    {
        FirebaseManager::Init();
        return driver->RunUntil([] { return FirebaseManager::instance().IsFirestoreInitialized(); }, 2.0);
    }

    void MakeEconomyLoader()
    {
        driver->engine().CreateObject("EconomyLoader")->AddComponent<EconomyLoader>();
    }

    // Runs SQL on the store, whose remote configuration table is made first.
    void Shell(const std::string& sql)
    {
        // The qualified name reaches the fixture's Shell; a plain call would find this method
        // again and recurse without end. IF NOT EXISTS makes repeated calls harmless, and lets a
        // test insert remote rows before its first NewRun.
        OnlineFixture::Shell(
            "CREATE TABLE IF NOT EXISTS remote_config(key TEXT PRIMARY KEY, value TEXT NOT NULL)");
        OnlineFixture::Shell(sql);
    }

    // Reads the table over a connection of its own, so it shows what really reached the store and
    // not what the bridge has cached. Rows come in rowid order. An open or prepare failure gives
    // an empty list, the same as an empty table, so tests check the size before they index.
    std::vector<Row> Rows()
    {
        std::vector<Row> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open(store.c_str(), &db) != SQLITE_OK) {
            return rows;
        }
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT path, fields FROM documents ORDER BY rowid", -1, &select,
                               nullptr) == SQLITE_OK) {
            while (sqlite3_step(select) == SQLITE_ROW) {
                // SQLite's text pointers hold only until the next step or the finalize, so both
                // columns are copied into the row's strings here.
                rows.push_back({reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                                reinterpret_cast<const char*>(sqlite3_column_text(select, 1))});
            }
        }
        // The statement has to be finalized before the close, which SQLite refuses while a
        // statement is open. After a failed prepare the pointer is null, and finalizing null does
        // nothing.
        sqlite3_finalize(select);
        sqlite3_close(db);
        return rows;
    }

    // A generated name is a random pick, so the test can only ask whether some noun and verb,
    // joined by one space, give it. With 188 nouns and 142 verbs that is at most 26696
    // comparisons.
    static bool IsGeneratedName(const std::string& name)
    {
        for (const std::string& noun : FirebaseManager::DynamicNameNoun()) {
            for (const std::string& verb : FirebaseManager::DynamicNameVerb()) {
                if (name == noun + " " + verb) {
                    return true;
                }
            }
        }
        return false;
    }
};

// The sizes catch a lost entry, and also a missing comma, which would silently join two
// neighbouring string literals into one. The end entries catch a table cut or shifted at its
// edges. Whoever adds a word must raise the count here.
TEST_F(BridgeTest, TheWordTablesHoldEveryEntry)
{
    EXPECT_EQ(FirebaseManager::DynamicNameNoun().size(), 188u);
    EXPECT_EQ(FirebaseManager::DynamicNameVerb().size(), 142u);
    EXPECT_EQ(FirebaseManager::DynamicNameNoun().front(), "Butt");
    EXPECT_EQ(FirebaseManager::DynamicNameNoun().back(), "Bug");
    EXPECT_EQ(FirebaseManager::DynamicNameVerb().back(), "Blinder");
}

TEST_F(BridgeTest, InstanceIsThePersistentFirebaseManagerObject)
{
    FirebaseManager& bridge = FirebaseManager::instance();
    ASSERT_NE(bridge.gameObject(), nullptr);
    EXPECT_EQ(bridge.gameObject()->name(), "Firebase Manager");
    EXPECT_EQ(&FirebaseManager::instance(), &bridge);
}

TEST_F(BridgeTest, InitTwiceStartsOneChain)
{
    FakeBackend& backend = NewRun();
    FirebaseManager::Init();
    // The second call comes before a frame has run, so the first chain cannot have finished; the
    // guard must already hold while a start is under way.
    FirebaseManager::Init();
    driver->Step(10);
    EXPECT_EQ(backend.Count("check"), 1);
    EXPECT_EQ(backend.Count("signin"), 1);
    EXPECT_EQ(log.Count("Firebase Initialized!"), 1);
}

TEST_F(BridgeTest, AFailedDependencyCheckLogsItsStatusAndTouchesNoDocument)
{
    // The store path is the folder itself, which SQLite cannot open as a database file, so the
    // dependency check fails without a scripted failure.
    FakeBackend& backend = NewRun("a", folder.Path().string());
    FirebaseManager::Init();
    driver->Step(10);
    EXPECT_TRUE(log.Contains("Could not resolve all Firebase dependencies: UnavailableOther: the store"));
    EXPECT_FALSE(log.Contains("Firebase Initialized!"));
    EXPECT_FALSE(FirebaseManager::instance().IsFirebaseInitialized());
    EXPECT_FALSE(FirebaseManager::instance().IsFullyInitialized());
    EXPECT_FALSE(FirebaseManager::GetRemoteBool("sweepstakes_active"));
    EXPECT_FALSE(FirebaseManager::GetRemoteString("economyJSON").has_value());
    EXPECT_FALSE(FirebaseManager::GetCurrentUserID().has_value());
    // The single operation is the check itself: no sign-in, read or write was tried after it.
    EXPECT_EQ(backend.Operations().size(), 1u);
}

TEST_F(BridgeTest, AFirstStartCreatesTheProfileWholeAndASecondKeepsIt)
{
    FakeBackend& firstRun = NewRun();
    ASSERT_TRUE(StartUntilFirestore());
    EXPECT_TRUE(log.Contains("Firebase Initialized!"));
    std::optional<std::string> uid = FirebaseManager::GetCurrentUserID();
    ASSERT_TRUE(uid);
    EXPECT_EQ(firstRun.Count("signin"), 1);
    // A new profile goes in with one whole set and no merge, so a row holding only part of its
    // fields cannot be left behind.
    EXPECT_EQ(firstRun.Count("set"), 1);
    EXPECT_EQ(firstRun.Count("merge"), 0);

    std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].path, "users/" + *uid);
    std::optional<engine::JsonValue> fields = engine::ParseJson(rows[0].fields);
    ASSERT_TRUE(fields);
    ASSERT_EQ(fields->size(), 2u);
    EXPECT_TRUE(IsGeneratedName((*fields)["Display Name"].get<std::string>()));
    EXPECT_EQ((*fields)["Can Receive"], false);
    // The bridge's cached profile must equal the stored row, here right after creation and below
    // after a read in the next run.
    EXPECT_EQ(*FirebaseManager::instance().UserProfile, *fields);

    // The next app run of the same data folder: signed in already, the profile read, nothing written.
    FakeBackend& secondRun = NewRun();
    ASSERT_TRUE(StartUntilFirestore());
    EXPECT_EQ(FirebaseManager::GetCurrentUserID(), uid);
    EXPECT_EQ(secondRun.Count("signin"), 0);
    EXPECT_FALSE(secondRun.Wrote());
    EXPECT_EQ(*FirebaseManager::instance().UserProfile, *fields);
    EXPECT_EQ(Rows().size(), 1u);

    // Another data folder on the same store is another player.
    NewRun("b");
    ASSERT_TRUE(StartUntilFirestore());
    EXPECT_NE(FirebaseManager::GetCurrentUserID(), uid);
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(BridgeTest, AMarketingRecordIsCachedAndTheMissingProfileStillCreated)
{
    FakeBackend& firstRun = NewRun();
    ASSERT_TRUE(StartUntilFirestore());
    const std::string uid = *FirebaseManager::GetCurrentUserID();
    // Only the documents go; the sign-in file of player "a" stays, so the next run gets the same
    // uid and finds the marketing record under it. The two rows expected at the end are that
    // record and the profile created anew.
    Shell("DELETE FROM documents; INSERT INTO documents(path, fields) VALUES('marketing/" + uid +
          "', '{\"Email\":\"p@example.com\",\"Opt In Marketing\":true}')");
    (void)firstRun;
    NewRun();
    ASSERT_TRUE(StartUntilFirestore());
    EXPECT_EQ((*FirebaseManager::instance().UserMarketing)["Email"], "p@example.com");
    EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(BridgeTest, DestroyingTheBridgeStopsItsListeners)
{
    FakeBackend& backend = NewRun();
    ASSERT_TRUE(StartUntilFirestore());
    // The friend list, the feed, the sweepstakes and the winner record.
    ASSERT_EQ(backend.ListenerCount(), 4u);
    EXPECT_NE(FirebaseManager::friendListener, 0);
    EXPECT_NE(FirebaseManager::sweepstakesWinnersListener, 0);
    driver->engine().Destroy(FirebaseManager::instance().gameObject());
    // The listeners are counted after one more frame, which gives the requested destruction time
    // to take effect.
    driver->Step(1);
    EXPECT_EQ(backend.ListenerCount(), 0u);
    EXPECT_EQ(FirebaseManager::friendListener, 0);
}

TEST_F(BridgeTest, AFailedProfileReadIsAFirestoreErrorAndTheChainStops)
{
    FakeBackend& backend = NewRun();
    // The failure is scripted before Init, since the chain reads the profile soon after. The test
    // then steps a fixed ten frames: it has to show that something does not happen, and there is
    // no condition to wait for.
    backend.Fail("get", "store unreachable");
    FirebaseManager::Init();
    driver->Step(10);
    EXPECT_TRUE(log.Contains("Firestore Error: store unreachable"));
    EXPECT_FALSE(FirebaseManager::instance().IsFirestoreInitialized());
    EXPECT_FALSE(backend.Wrote());
}

TEST_F(BridgeTest, AnUndecodableProfileRowIsAFailedReadAndStaysUntouched)
{
    NewRun();
    ASSERT_TRUE(StartUntilFirestore());
    const std::string uid = *FirebaseManager::GetCurrentUserID();
    // The text breaks off inside a key, so it cannot be parsed. If the bridge took such a row for
    // a missing profile, it would create a new one over it and lose the player's data; hence the
    // checks that nothing was written and the broken text is still there.
    Shell("UPDATE documents SET fields = '{\"Display' WHERE path = 'users/" + uid + "'");
    FakeBackend& secondRun = NewRun();
    FirebaseManager::Init();
    driver->Step(10);
    EXPECT_TRUE(log.Contains("Firestore Error: the document users/" + uid + " cannot be read"));
    EXPECT_FALSE(secondRun.Wrote());
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].fields, "{\"Display");
}

TEST_F(BridgeTest, RemoteRowsGiveTheAbLineThePatchAndTheDistanceAtTheNextStart)
{
    Shell("INSERT INTO remote_config(key, value) VALUES('abCampaign_x', 'Spring'), ('abVariant_x', 'B'),"
          "('patchJSON', '{\"daily_high\": 900}'), ('distance_to_enter_sweepstakes', '30000')");
    // The loader has to exist before the bridge starts, because the activated configuration is
    // handed on to it.
    MakeEconomyLoader();
    NewRun();
    FirebaseManager::Init();
    // The wait ends at the A/B line; two more frames let the rest of the configuration land before
    // the economy and the distance are read.
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("A/B Campaign: "); }, 2.0));
    driver->Step(2);
    EXPECT_TRUE(log.Contains("A/B Campaign: Spring || A/B Variant: B"));
    EXPECT_TRUE(OnlineCheck::GetLastState());
    EXPECT_EQ(EconomyLoader::DailyEarnedHigh, 900);
    EXPECT_EQ(EconomyLoader::subEconomyGroup, "PATCHED");
    EXPECT_EQ(SweepstakesController::DISTANCE_TO_ENTER, 30000.0f);
    EXPECT_TRUE(platform::RemoteConfig::Get().IsActivated());
}

TEST_F(BridgeTest, AFailedFetchStillActivatesAndRunsTheEconomy)
{
    MakeEconomyLoader();
    FakeBackend& backend = NewRun();
    // Only the fetch fails. The chain must still activate what it has, so the economy loads from
    // local data and the distance keeps its default of 25000.
    backend.Fail("fetch", "offline");
    FirebaseManager::Init();
    driver->Step(10);
    EXPECT_EQ(backend.Count("activate"), 1);
    EXPECT_TRUE(OnlineCheck::GetLastState());
    EXPECT_TRUE(log.Contains("success in fetching economy data"));
    EXPECT_EQ(SweepstakesController::DISTANCE_TO_ENTER, 25000.0f);
}

TEST_F(BridgeTest, AFailedActivationOnlyWarns)
{
    MakeEconomyLoader();
    FakeBackend& backend = NewRun();
    // Here the activation fails, and unlike after a failed fetch the economy is not run at all:
    // the online state stays false and no base table is loaded.
    backend.Fail("activate", "cancelled");
    FirebaseManager::Init();
    driver->Step(10);
    EXPECT_TRUE(log.Contains("<color=\"white\">Remote config</color> error in activating fetched data"));
    EXPECT_FALSE(OnlineCheck::GetLastState());
    EXPECT_FALSE(log.Contains("success in fetching economy data"));
    EXPECT_FALSE(EconomyLoader::baseEconomyFileLoaded);
}

TEST_F(BridgeTest, AnActivationHeldUntilMidRunLandsThen)
{
    MakeEconomyLoader();
    Shell("INSERT INTO remote_config(key, value) VALUES('patchJSON', '{\"daily_high\": 700}')");
    FakeBackend& backend = NewRun();
    // A delay of -1 holds the answer until Release. Thirty frames pass without the patch value of
    // 700, then two frames after the release are enough for it, so a late answer is applied and
    // not dropped.
    backend.Delay("activate", -1);
    FirebaseManager::Init();
    driver->Step(30);
    EXPECT_NE(EconomyLoader::DailyEarnedHigh, 700);
    backend.Release();
    driver->Step(2);
    EXPECT_EQ(EconomyLoader::DailyEarnedHigh, 700);
}

// The value 900 has to survive from run to run. The first start takes it from the server, and the
// local load then finds it again in the backup laid over the app's table, which says 500. In the
// second start the key is gone, and the bridge must leave the table alone; loading the app's own
// table again would bring 500 back.
TEST_F(BridgeTest, AWithdrawnRemoteBaseEconomyLeavesTheTableAsTheBackupHasIt)
{
    Shell("INSERT INTO remote_config(key, value) VALUES('economyJSON', '{\"daily_high\": 900}')");
    MakeEconomyLoader();
    NewRun();
    FirebaseManager::Init();
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("success in parsing base economy"); }, 2.0));
    ASSERT_EQ(EconomyLoader::DailyEarnedHigh, 900);

    // The server drops the key; the next app run starts from the app's table and the backup over it.
    Shell("DELETE FROM remote_config WHERE key = 'economyJSON'");
    EconomyLoader::ResetToDefaults();
    EconomyLoader::LoadPricesFromLocal(engine::Resources::LoadText("economy"), false);
    ASSERT_EQ(EconomyLoader::DailyEarnedHigh, 900);
    // The first run logged lines of the same kind, so without the clear the next wait could end at
    // once on an old line.
    log.Clear();
    NewRun();
    FirebaseManager::Init();
    ASSERT_TRUE(driver->RunUntil([this] { return log.Contains("success in parsing patch economy"); }, 2.0));
    EXPECT_TRUE(log.Contains("base economy has no contents"));
    EXPECT_EQ(FirebaseManager::GetRemoteString("economyJSON"), std::optional<std::string>(""));
    EXPECT_EQ(EconomyLoader::DailyEarnedHigh, 900) << "the app's own table (500) was laid over the backup";
}

TEST_F(BridgeTest, GetRemoteNumberTakesOnlyServerValues)
{
    FakeBackend& backend = NewRun();
    FirebaseManager::Init();
    driver->Step(10);
    // The default is visible as text, yet GetRemoteNumber returns its fallback of 5.0 and not 9: a
    // value counts as a number only when the server sent it.
    backend.SetRemoteDefaults({{"featured_idle_time", "9"}});
    EXPECT_EQ(FirebaseManager::GetRemoteString("featured_idle_time"), std::optional<std::string>("9"));
    EXPECT_EQ(FirebaseManager::GetRemoteNumber("featured_idle_time", 5.0), 5.0);
}

// The A/B scan over the keys the remote configuration lists, in their order.
struct AbCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> lines;
};

// BridgeTest already brings the test base class, so only the parameter interface is added;
// TestWithParam would bring in that base a second time.
class AbScanTest : public BridgeTest, public ::testing::WithParamInterface<AbCase> {};

TEST_P(AbScanTest, LogsOneLinePerCompleteExperiment)
{
    auto remote = std::make_unique<FakeRemoteConfig>();
    for (const auto& [key, value] : GetParam().values) {
        remote->Server(key, value);
    }
    platform::RemoteConfig::Install(std::move(remote));
    // The call goes straight to the configuration step without Init, so sign-in and documents play
    // no part in the result.
    FirebaseManager::instance().ApplyRemoteConfig(true);
    std::vector<std::string> lines;
    for (const engine::LogRecord& record : log.Records()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. Other log lines are passed over, and the lines found are compared whole and
        // in order.
        if (record.text.rfind("A/B Campaign: ", 0) == 0) {
            EXPECT_EQ(record.level, engine::LogLevel::Warning);
            lines.push_back(record.text);
        }
    }
    EXPECT_EQ(lines, GetParam().lines);
    EXPECT_TRUE(OnlineCheck::GetLastState());
}

// An id is the part after the first underscore, up to the next: abCampaign_z_extra has the id z
// and pairs with abVariant_z. In OrderOfFirstRecordedId b is seen first and a second, so b's line
// leads although neither pair is complete by then. A key that contains both words gives its value
// to both sides. The huge campaign keeps 200 of its 1000000 bytes, and the line reports the other
// 999800.
INSTANTIATE_TEST_SUITE_P(
    Table, AbScanTest,
    ::testing::Values(
        AbCase{"PairSharingAnId",
               {{"abCampaign_x", "Spring"}, {"abVariant_x", "B"}},
               {"A/B Campaign: Spring || A/B Variant: B"}},
        AbCase{"BareKeysPairUnderNone",
               {{"abVariant", "V"}, {"abCampaign", "C"}},
               {"A/B Campaign: C || A/B Variant: V"}},
        AbCase{"CampaignWithoutVariant", {{"abCampaign_y", "C"}}, {}},
        AbCase{"EmptyVariant", {{"abCampaign_y", "C"}, {"abVariant_y", ""}}, {}},
        AbCase{"ThreePartsUseTheMiddle",
               {{"abCampaign_z_extra", "C"}, {"abVariant_z", "V"}},
               {"A/B Campaign: C || A/B Variant: V"}},
        AbCase{"OrderOfFirstRecordedId",
               {{"abVariant_b", "V2"}, {"abCampaign_a", "C1"}, {"abCampaign_b", "C2"}, {"abVariant_a", "V1"}},
               {"A/B Campaign: C2 || A/B Variant: V2", "A/B Campaign: C1 || A/B Variant: V1"}},
        AbCase{"OneKeyFeedsBoth",
               {{"abCampaignabVariant_q", "Both"}},
               {"A/B Campaign: Both || A/B Variant: Both"}},
        AbCase{"OtherKeysIgnored", {{"economyJSON", "{}"}, {"campaign_x", "C"}}, {}},
        AbCase{"AHugeCampaignIsQuotedWithinTheCap",
               {{"abCampaign_x", std::string(1000000, 'c')}, {"abVariant_x", "B"}},
               {"A/B Campaign: " + std::string(200, 'c') + "... (+999800 more bytes) || A/B Variant: B"}}),
    [](const ::testing::TestParamInfo<AbCase>& param) { return std::string(param.param.name); });

// The flag decides whether the economy version and the calling function are sent: the first call
// passes "PATCHED" with false, and the value does not appear in its event. The list is compared in
// order, so a reordered parameter fails too. The event name keeps its hyphen and dot here.
TEST_F(BridgeTest, FirebaseLogAddSendsItsFixedParametersInOrder)
{
    SaveManager::randomID = "install-7";
    FirebaseManager::FirebaseLogAdd("track-x.y", "PATCHED", "", false);
    FirebaseManager::FirebaseLogAdd("track", "PATCHED", "runApp", true);
    const std::vector<platform::AnalyticsEvent> expected = {
        {"track-x.y", {{"random_id", "install-7"}, {"device_id", "test-device-id"}}},
        {"track",
         {{"random_id", "install-7"},
          {"device_id", "test-device-id"},
          {"economy_version", "PATCHED"},
          {"function_called", "runApp"}}},
    };
    EXPECT_EQ(analytics->Events(), expected);
    // The id is static, so it is cleared to keep it out of later tests.
    SaveManager::randomID.clear();
}

// Hyphens and dots each become an underscore, spaces vanish, and runs are not merged: " - . "
// gives two underscores.
TEST_F(BridgeTest, ParseFirebaseStringNormalises)
{
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a-b c.d", "a_bc_d"}, {"", ""}, {" - . ", "__"}, {"plain", "plain"}, {"x--y..z", "x__y__z"}};
    for (const auto& [input, output] : cases) {
        EXPECT_EQ(FirebaseManager::ParseFirebaseString(input), output) << input;
    }
    // The two overloads treat the name differently. Without parameters only the hyphen is
    // replaced; with parameters, even an empty set, the name goes through the full normalising.
    FirebaseManager::LogFirebase("a-b c.d");
    FirebaseManager::LogFirebase("a-b c.d", FirebaseManager::Parameters{});
    ASSERT_EQ(analytics->Events().size(), 2u);
    EXPECT_EQ(analytics->Events()[0].name, "a_b c.d");
    EXPECT_EQ(analytics->Events()[1].name, "a_bc_d");
}

} // namespace
} // namespace tz
