/*
 * Checks the order in which economy sources are laid over each other: built-in defaults, the local
 * resource, the saved backup, then the remote base and the remote patch. Each test feeds JSON
 * texts to the loader and looks at the resulting static fields, the log lines and the backup
 * written to the preferences. A static flag records that a load has taken place and makes a later
 * start-up load do nothing, so tests that load repeatedly reset the economy in between. The last
 * tests cover reading from the remote configuration and the shipped resource.
 */
#include "EconomyFixture.h"
#include "core/EconomyExporter.h"
#include "engine/base/Log.h"
#include "engine/scene/Resources.h"
#include "platform/RemoteConfig.h"
#include "store/sweepstakes/SweepstakesController.h"
#include "support/FakeRemoteConfig.h"
#include "support/TestDriver.h"

namespace {

// The prefix of the remote steps' log lines, including its closing space. Counts built on it match
// the exact text, so a change of wording in the loader breaks them.
const std::string baseTag = "<color=\"white\">Remote config</color> ";

class EconomyLoadingTest : public EconomyFixture {
protected:
    // Writes the text unchecked under the key the loader reads, so a test can also plant a broken
    // backup.
    static void SetBackup(const std::string& text)
    {
        platform::Preferences::Get().SetString("localEconomy", text);
    }
};

TEST_F(EconomyLoadingTest, StartUpLaysResourceThenBackupOverTheDefaults)
{
    SetBackup(R"({"advertisements": 42, "bean": [1, 2]})");
    engine::LogCapture capture;
    // Each value shows which layer won: advertisements goes from 40 to 41 to 42, while daily_low
    // stays at the resource's 101 because the backup does not name it.
    EconomyLoader::LoadPricesRemote(
        std::string(R"({"advertisements": 41, "daily_low": 101, "bean": [5, 6, 7]})"));

    EXPECT_EQ(EconomyLoader::AdsEarned, 42);
    EXPECT_EQ(EconomyLoader::DailyEarnedLow, 101);
    // A price list is replaced as a whole: the backup's two entries leave nothing of the
    // resource's three.
    EXPECT_EQ(StoreFunctions::GetStoreData("bean").CostTier, (std::vector<int>{1, 2}));
    EXPECT_TRUE(EconomyLoader::baseEconomyFileLoaded);
    EXPECT_EQ(capture.Count("using default economy..."), 1);
    EXPECT_EQ(capture.Count("loading any existing backup info..."), 1);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), 0);

    // The start-up load runs once per app run.
    EconomyLoader::LoadPricesRemote(std::string(R"({"advertisements": 7})"));
    // The 7 is ignored because the first load has already set the flag.
    EXPECT_EQ(EconomyLoader::AdsEarned, 42);
    EXPECT_EQ(capture.Count("using default economy..."), 1);
}

TEST_F(EconomyLoadingTest, RemoteConfigurationFirstSkipsTheLocalSources)
{
    SetBackup(R"({"daily_med": 1})");
    // With a base text present, the remote load does not read the local sources first, and it sets
    // the flag that keeps the start-up load from reading them later.
    EconomyLoader::LoadEconomyFromRemoteConfig(R"({"advertisements": 60})", R"({"daily_high": 900})");
    // Starts after the remote load, so it sees only what the start-up load logs.
    engine::LogCapture capture;
    EconomyLoader::LoadPricesRemote(std::string(R"({"advertisements": 41, "daily_low": 101})"));

    EXPECT_EQ(EconomyLoader::AdsEarned, 60);
    EXPECT_EQ(EconomyLoader::DailyEarnedHigh, 900);
    EXPECT_EQ(EconomyLoader::DailyEarnedLow, 100);
    // Still the built-in 250, so the planted backup's 1 was never applied.
    EXPECT_EQ(EconomyLoader::DailyEarnedMed, 250);
    EXPECT_FALSE(capture.Contains("using default economy..."));
    EXPECT_FALSE(capture.Contains("loading any existing backup info..."));

    // The debug switch reads the local sources anyway.
    platform::Preferences::Get().DeleteKey("localEconomy");
    EconomyLoader::ForceLocalReadOnly = true;
    // The remote load had rewritten the backup with daily_low at 100. Had that key stayed in the
    // preferences, it would have covered the resource's 101.
    EconomyLoader::LoadPricesRemote(std::string(R"({"daily_low": 101})"));
    EXPECT_EQ(EconomyLoader::DailyEarnedLow, 101);
    // The forced read lays the resource over the current table without going back to the defaults,
    // so the remote value survives.
    EXPECT_EQ(EconomyLoader::DailyEarnedHigh, 900);
    EXPECT_FALSE(capture.Contains("using default economy..."));
    EXPECT_TRUE(capture.Contains("loading any existing backup info..."));
}

TEST_F(EconomyLoadingTest, RemoteBaseThenPatchThenBackupRewritten)
{
    EconomyLoader::LoadPricesRemote(std::string(R"({"advertisements": 41, "daily_low": 101})"));
    engine::LogCapture capture;
    // The patch is applied after the base, so daily_med goes to 300 and then 350. Keys that
    // neither text names keep their local values, such as daily_low at 101.
    EconomyLoader::LoadEconomyFromRemoteConfig(
        R"({"advertisements": 60, "daily_med": 300, "economy_version": "B"})",
        R"({"daily_med": 350, "achievement_stars_a": 75})");

    EXPECT_EQ(EconomyLoader::AdsEarned, 60);
    EXPECT_EQ(EconomyLoader::DailyEarnedLow, 101);
    EXPECT_EQ(EconomyLoader::DailyEarnedMed, 350);
    // The base named its group "B", but a parsed patch without a name of its own replaces that
    // with "PATCHED".
    EXPECT_EQ(EconomyLoader::subEconomyGroup, "PATCHED");
    EXPECT_TRUE(EconomyLoader::baseEconomyFileLoaded);
    // The backup is written after both texts are applied, so it holds the final table and not just
    // the remote keys.
    EXPECT_EQ(Backup(), EconomyExporter::GetEconomyAsJSON());
    EXPECT_NE(Backup().find("\"achievement_stars_a\":75,"), std::string::npos);
    EXPECT_TRUE(Backup().ends_with(",\"economy_version\":\"PATCHED\"}"));
    for (const char* line : {"success in fetching economy data", "success in parsing base economy",
                             "success in parsing patch economy"}) {
        EXPECT_EQ(capture.Count(baseTag + line), 1) << line;
    }
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Warning), 0);

    // The next run, offline, starts from defaults + resource + that backup.
    EconomyLoader::ResetToDefaults();
    // The reset stands in for a restart: it also clears the loaded flag, without which this call
    // would do nothing. The preferences keep their contents.
    EconomyLoader::LoadPricesRemote(std::string(R"({"advertisements": 41, "daily_low": 102})"));
    EXPECT_EQ(EconomyLoader::AdsEarned, 60);
    // The resource now says 102, but the backup carries the whole table of the previous run,
    // including 101, and is applied later.
    EXPECT_EQ(EconomyLoader::DailyEarnedLow, 101);
    EXPECT_EQ(EconomyLoader::DailyEarnedMed, 350);
    EXPECT_EQ(AchievementFunctions::Achievements.at("achievement_stars_a").Earnings, 75);
    EXPECT_EQ(EconomyLoader::subEconomyGroup, "PATCHED");
}

TEST_F(EconomyLoadingTest, EconomyVersionInThePatchNamesTheGroup)
{
    struct Case {
        const char* base;
        const char* patch;
        const char* group;
    };
    // A parsed patch sets the group to its own name or to "PATCHED". If only the base parses, an
    // unnamed economy becomes "REMOTE", and if neither does, the default "CONTROL" stays.
    const Case cases[] = {
        {R"({"economy_version": "B"})", R"({})", "PATCHED"},
        {R"({"economy_version": "B"})", R"({"economy_version": "P"})", "P"},
        {R"({})", "{not json", "REMOTE"},
        {"{not json", "{not json", "CONTROL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.base) + " / " + c.patch);
        // Without this the group of the previous case would carry over, and the last case could
        // not show "CONTROL".
        EconomyLoader::ResetToDefaults();
        EconomyLoader::LoadEconomyFromRemoteConfig(c.base, c.patch);
        EXPECT_EQ(EconomyLoader::subEconomyGroup, c.group);
        // The backup is rewritten in all four cases, even when neither text could be parsed.
        EXPECT_TRUE(Backup().ends_with(std::string(",\"economy_version\":\"") + c.group + "\"}"));
    }
}

TEST_F(EconomyLoadingTest, RemoteConfigurationFirstWithoutABaseReadsTheLocalSourcesFirst)
{
    // A server that holds no base economy must not reset the table to the bare defaults: the app's own
    // economy and the player's backup come first, and the backup written afterwards keeps them.
    SetBackup(R"({"daily_med": 1})");
    engine::LogCapture capture;
    // An empty base brings in the local sources before the patch, so daily_med comes from the
    // backup and daily_high from the patch.
    EconomyLoader::LoadEconomyFromRemoteConfig("", R"({"daily_high": 900})");

    EXPECT_EQ(EconomyLoader::DailyEarnedMed, 1);
    EXPECT_EQ(EconomyLoader::DailyEarnedHigh, 900);
    EXPECT_EQ(capture.Count("using default economy..."), 1);
    EXPECT_EQ(capture.Count(baseTag + "base economy has no contents"), 1);
    EXPECT_EQ(Backup(), EconomyExporter::GetEconomyAsJSON());
    EXPECT_NE(Backup().find("\"daily_med\":1,"), std::string::npos);

    // The start-up load that follows has nothing left to do.
    EconomyLoader::LoadPricesRemote(std::string(R"({"daily_med": 7})"));
    // The remote load has already read the local sources and set the flag, so the 7 is not
    // applied.
    EXPECT_EQ(EconomyLoader::DailyEarnedMed, 1);
    EXPECT_EQ(capture.Count("using default economy..."), 1);
}

TEST_F(EconomyLoadingTest, EmptyRemoteTextsWarnAndStillRewriteTheBackup)
{
    // Runs the start-up load first, so that the remote call has no local sources left to read and
    // the two snapshots can be compared.
    EconomyLoader::LoadPricesRemote(std::string("{}"));
    EconomySnapshot before = EconomySnapshot::Take();
    engine::LogCapture capture;
    EconomyLoader::LoadEconomyFromRemoteConfig("", "");

    EXPECT_EQ(capture.Count(baseTag + "base economy has no contents"), 1);
    EXPECT_EQ(capture.Count(baseTag + "patch economy has no contents"), 1);
    // An empty text counts as an economy without keys: it logs the warning and then the success
    // line as well.
    EXPECT_EQ(capture.Count(baseTag + "success in parsing base economy"), 1);
    EXPECT_EQ(capture.Count(baseTag + "success in parsing patch economy"), 1);
    EXPECT_EQ(EconomyLoader::subEconomyGroup, "PATCHED");
    EconomySnapshot after = EconomySnapshot::Take();
    // The group name is the one thing two empty texts change. Putting it back lets the comparison
    // prove that the rest stayed the same.
    after.Field("economy_version") = std::string("CONTROL");
    EXPECT_EQ(after, before);
    EXPECT_EQ(Backup(), EconomyExporter::GetEconomyAsJSON());
}

TEST_F(EconomyLoadingTest, UnparsedRemoteBaseIsSkippedAndThePatchStillApplies)
{
    engine::LogCapture capture;
    // The base lacks its closing brace, so none of it is applied and advertisements stays at 40
    // instead of 60.
    EconomyLoader::LoadEconomyFromRemoteConfig(R"({"advertisements": 60)", R"({"daily_low": 5})");
    EXPECT_EQ(capture.Count(baseTag + "base economy not parsed"), 1);
    EXPECT_FALSE(capture.Contains("success in parsing base economy"));
    EXPECT_EQ(EconomyLoader::AdsEarned, 40);
    EXPECT_EQ(EconomyLoader::DailyEarnedLow, 5);
    EXPECT_TRUE(EconomyLoader::baseEconomyFileLoaded);
    EXPECT_EQ(Backup(), EconomyExporter::GetEconomyAsJSON());
}

TEST_F(EconomyLoadingTest, MalformedLocalSourcesAreSkippedWithALogLine)
{
    // An empty optional stands for a missing resource. The line is a fragment of the one warning
    // expected.
    struct Case {
        std::optional<std::string> resource;
        std::string backup;
        int ads;
        int dailyLow;
        const char* line;
    };
    const Case cases[] = {
        // A broken resource: the backup still applies over the defaults.
        {std::string(R"({"advertisements": 41,)"), R"({"daily_low": 7})", 40, 7, "could not be parsed"},
        // A missing resource: the same.
        {std::nullopt, R"({"daily_low": 7})", 40, 7, "is missing"},
        // A broken backup: the resource's values stay.
        {std::string(R"({"advertisements": 41})"), R"({"daily_low": 7)", 41, 100,
         "\"localEconomy\" could not be parsed"},
        // A backup that was cut short.
        {std::string(R"({"advertisements": 41})"), R"({"daily_low":)", 41, 100,
         "\"localEconomy\" could not be parsed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backup);
        // Clears the values and the loaded flag of the previous case; with the flag still set, the
        // load below would be skipped.
        EconomyLoader::ResetToDefaults();
        SetBackup(c.backup);
        engine::LogCapture capture(engine::LogLevel::Warning);
        EconomyLoader::LoadPricesRemote(c.resource);
        EXPECT_EQ(EconomyLoader::AdsEarned, c.ads);
        EXPECT_EQ(EconomyLoader::DailyEarnedLow, c.dailyLow);
        EXPECT_EQ(capture.Count(c.line), 1);
        // The flag is set even if a source was missing or broken, so a failed source is not tried
        // again by a later start-up load.
        EXPECT_TRUE(EconomyLoader::baseEconomyFileLoaded);
    }
}

TEST_F(EconomyLoadingTest, BaseFileOnlySkipsTheBackup)
{
    SetBackup(R"({"daily_low": 7})");
    engine::LogCapture capture;
    // The second argument limits the load to the resource, so daily_low keeps its built-in 100 and
    // the backup's 7 is not read.
    EconomyLoader::LoadPricesFromLocal(std::string(R"({"advertisements": 41})"), true);
    EXPECT_EQ(EconomyLoader::AdsEarned, 41);
    EXPECT_EQ(EconomyLoader::DailyEarnedLow, 100);
    EXPECT_FALSE(capture.Contains("loading any existing backup info..."));
    // This entry point leaves the flag alone, so a later start-up load would still run in full.
    EXPECT_FALSE(EconomyLoader::baseEconomyFileLoaded);
}

TEST_F(EconomyLoadingTest, RemoteStepsReadTheRemoteConfigurationOnlyWithTheLoaderObject)
{
    auto remote = std::make_unique<tz::FakeRemoteConfig>();
    remote->Server("economyJSON", R"({"advertisements": 60})");
    remote->Server("patchJSON", R"({"daily_high": 900})");
    remote->Server("distance_to_enter_sweepstakes", "30000");
    platform::RemoteConfig::Install(std::move(remote));

    // With no loader object, both steps return without effect even though the remote configuration
    // holds values: the distance and advertisements keep their defaults and no backup is written.
    EconomyLoader::InitRemoteVariables();
    EconomyLoader::InitWithRemoteConfigCoroutine();
    EXPECT_EQ(SweepstakesController::DISTANCE_TO_ENTER, 25000.0f);
    EXPECT_EQ(EconomyLoader::AdsEarned, 40);
    EXPECT_EQ(Backup(), "<none>");

    tz::TestDriver driver;
    engine::GameObject* object = driver.engine().CreateObject("EconomyLoader");
    object->AddComponent<EconomyLoader>();
    // Adding the component is what sets the instance; the checks below mean nothing without it, so
    // a failure ends the test.
    ASSERT_TRUE(EconomyLoader::instance);
    EconomyLoader::InitRemoteVariables();
    EconomyLoader::InitWithRemoteConfigCoroutine();
    // Both steps have finished by the time they return, so the results can be checked without
    // advancing any frames.
    EXPECT_EQ(SweepstakesController::DISTANCE_TO_ENTER, 30000.0f);
    EXPECT_EQ(EconomyLoader::AdsEarned, 60);
    EXPECT_EQ(EconomyLoader::DailyEarnedHigh, 900);
    EXPECT_EQ(EconomyLoader::subEconomyGroup, "PATCHED");
    EXPECT_EQ(Backup(), EconomyExporter::GetEconomyAsJSON());
    EXPECT_TRUE(EconomyLoader::baseEconomyFileLoaded);

    // The remote configuration and the entry distance are static and were changed by this test, so
    // they are put back by hand for the tests that follow.
    platform::RemoteConfig::Install(nullptr);
    SweepstakesController::DISTANCE_TO_ENTER = SweepstakesController::DefaultDistanceToEnter;
}

TEST_F(EconomyLoadingTest, TheEntryDistanceTakesOnlyANumberFromTheServer)
{
    struct Case {
        const char* label;
        bool available;
        bool fromServer;
        const char* text;
        float expected;
    };
    // A value counts only if the configuration is available, the server supplied it and it reads
    // as a number. In the other four cases the distance is 25000, even where the in-app default
    // says 30000.
    for (const Case& c : {Case{"not available", false, true, "30000", 25000.0f},
                          Case{"server value", true, true, "12000.5", 12000.5f},
                          Case{"in-app default only", true, false, "30000", 25000.0f},
                          Case{"not a number", true, true, "far", 25000.0f},
                          Case{"key without a value", true, true, "", 25000.0f}}) {
        SCOPED_TRACE(c.label);
        auto remote = std::make_unique<tz::FakeRemoteConfig>();
        remote->available = c.available;
        if (c.fromServer) {
            remote->Server("distance_to_enter_sweepstakes", c.text);
        } else {
            remote->Default("distance_to_enter_sweepstakes", c.text);
        }
        platform::RemoteConfig::Install(std::move(remote));
        // A starting value that no case expects. Reading 25000 afterwards shows that the loader
        // assigned the default itself and did not just leave the old value.
        SweepstakesController::DISTANCE_TO_ENTER = 1.0f;
        EconomyLoader::LoadRemoteVariables();
        EXPECT_EQ(SweepstakesController::DISTANCE_TO_ENTER, c.expected);
    }
    platform::RemoteConfig::Install(nullptr);
    SweepstakesController::DISTANCE_TO_ENTER = SweepstakesController::DefaultDistanceToEnter;
}

TEST_F(EconomyLoadingTest, WithoutARemoteConfigurationTheRemoteStepAppliesNothing)
{
    // The installed default is never available: the texts count as empty.
    EXPECT_FALSE(platform::RemoteConfig::Get().IsAvailable());
    EXPECT_FALSE(platform::RemoteConfig::Get().IsActivated());
    engine::LogCapture capture(engine::LogLevel::Warning);
    // Without arguments the texts come from the installed remote configuration. Two warnings are
    // expected, one for the base and one for the patch.
    EconomyLoader::LoadEconomyFromRemoteConfig();
    EXPECT_EQ(capture.Count("has no contents"), 2);
    EXPECT_EQ(EconomyLoader::AdsEarned, 40);
}

TEST_F(EconomyLoadingTest, ShippedResourceLoadsCleanly)
{
    std::optional<std::string> text = engine::Resources::LoadText("economy");
    ASSERT_TRUE(text.has_value());
    std::optional<engine::JsonValue> data = engine::ParseJson(*text);
    ASSERT_TRUE(data.has_value());
    ASSERT_TRUE(data->is_object());
    // Every key the resource carries is read by a load: a misspelt key would be ignored silently.
    for (const auto& [key, value] : data->items()) {
        // An id the catalogue doesn't know comes back as a record with an empty type, so a type
        // that isn't empty marks a store key.
        bool known = EconomyLoader::FindKey(key) != nullptr ||
                     !StoreFunctions::GetStoreData(key).Type.empty() ||
                     AchievementFunctions::Achievements.count(key) > 0 ||
                     AchievementFunctions::AchievementsW2.count(key) > 0 ||
                     AchievementFunctions::AchievementsGlobal.count(key) > 0;
        EXPECT_TRUE(known) << key;
    }

    engine::LogCapture capture(engine::LogLevel::Warning);
    // Called without a text, this loads the shipped resource itself. The backup is absent here,
    // which must not cause a warning either.
    EconomyLoader::LoadPricesRemote();
    EXPECT_EQ(capture.Records().size(), 0u);
    EXPECT_TRUE(EconomyLoader::baseEconomyFileLoaded);
    // Every tiered upgrade gets one price per level it can still buy.
    for (std::string_view id : StoreFunctions::unequippable) {
        StoreData record = StoreFunctions::GetStoreData(id);
        // The first title belongs to the level owned from the start, so five titles need four
        // prices. With no titles at all the unsigned subtraction wraps to a huge number and the
        // check fails.
        EXPECT_EQ(record.CostTier.size(), record.TitleTier.size() - 1) << id;
    }
}

} // namespace
