/*
 * Checks the part of SaveManager that lives in local preferences: start-up defaults, settings,
 * daily scores with their day key, share cooldowns, star averages and the install id, plus
 * currency spending and notification stars. The fixture's preferences record writes and saves as
 * text in ops, which lets tests tell a written value from one that was also saved. ResetState
 * clears the static state but leaves the preferences alone, so ResetState followed by LoadGame
 * stands for the next app run. Outside services are replaced by lambdas, and server answers are
 * delivered by calling the captured callbacks by hand.
 */
#include "SaveFixture.h"

#include "core/EconomyLoader.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "platform/SqlitePreferences.h"
#include "support/TestDriver.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <regex>

namespace tz {
namespace {

using namespace std::chrono;

// Noon unless an hour is given, which keeps the date well away from a day boundary. UtcDate(2024,
// 3, 6, 23) is one hour before 7 March in UTC.
platform::UtcTime UtcDate(int y, unsigned m, unsigned d, int hour = 12)
{
    return platform::UtcTime{sys_days{year{y} / month{m} / day{d}} + hours{hour}};
}

using PrefsTest = SaveFixture;

TEST_F(PrefsTest, FirstStartWritesTheDefaultsWithoutSaving)
{
    std::vector<bool> musicMutes, sfxMutes;
    // The lambdas record each call, so the test sees both the value passed on and how often.
    SaveManager::services.muteMusic = [&](bool muted) { musicMutes.push_back(muted); };
    SaveManager::services.muteSFX = [&](bool muted) { sfxMutes.push_back(muted); };

    SaveManager::LoadGame();

    EXPECT_TRUE(SaveManager::prefsLoaded);
    EXPECT_EQ(EventNames(), std::vector<std::string>{"first_open_app"});
    // The fallbacks of -1 here and below differ from every expected value, so an absent key cannot
    // pass as a stored default.
    EXPECT_EQ(prefs->GetInt("rated-remind", -1), 1);
    EXPECT_EQ(prefs->GetInt("mute-music", -1), 0);
    EXPECT_EQ(prefs->GetInt("mute-sfx", -1), 0);
    EXPECT_EQ(prefs->GetInt("mute-vibrate", -1), 1);
    EXPECT_FALSE(SaveManager::muteMusic);
    EXPECT_FALSE(SaveManager::muteSFX);
    EXPECT_TRUE(SaveManager::muteVibrate);
    // Loading passes the setting on exactly once even when it is the default of not muted.
    EXPECT_EQ(musicMutes, std::vector<bool>{false});
    EXPECT_EQ(sfxMutes, std::vector<bool>{false});
    for (const char* key : {"stickerpopup", "postersviewed", "rated", "store-category", "tutorial1",
                            "tutorial15", "tutorial-deathwheel-respin", "daily-score-1", "daily-score-2"}) {
        EXPECT_TRUE(prefs->HasKey(key)) << key;
        EXPECT_EQ(prefs->GetInt(key, -1), 0) << key;
    }
    // The tutorial keys end at 15.
    EXPECT_FALSE(prefs->HasKey("tutorial16"));
    EXPECT_EQ(prefs->GetFloat("anchorX", -1.0f), 0.0f);
    EXPECT_EQ(prefs->GetFloat("facebooktimer", -1.0f), 0.0f);
    EXPECT_EQ(prefs->GetString("last-date", ""), "1114"); // the local date: 14 November
    EXPECT_FALSE(prefs->HasKey("avgstars"));
    // The defaults are written but not saved explicitly.
    // ValuesWrittenWithoutSaveSurviveANormalQuit covers what happens to them on quit.
    EXPECT_EQ(std::count(prefs->ops.begin(), prefs->ops.end(), "save"), 0);
}

TEST_F(PrefsTest, LaterStartsCountUpAndReadTheStoredSettings)
{
    SaveManager::LoadGame();
    // Each stored value differs from the one the first start wrote, so a start that wrote its
    // defaults again would be noticed.
    prefs->SetInt("mute-music", 1);
    prefs->SetInt("mute-vibrate", 0);
    prefs->SetFloat("instagramtimer", 42.5f);
    prefs->SetString("last-date", "0101");

    // The first LoadGame left the counter at 1, so the starts numbered 2 and 3 must leave it at 2
    // and 3.
    for (int start = 2; start <= 3; ++start) {
        SaveManager::ResetState(); // the next app run
        SaveManager::LoadGame();
        EXPECT_EQ(prefs->GetInt("rated-remind", -1), start);
    }
    // Still the single event of the first start: later starts must not report the app as newly
    // opened.
    EXPECT_EQ(EventNames(), std::vector<std::string>{"first_open_app"});
    EXPECT_TRUE(SaveManager::muteMusic);
    EXPECT_FALSE(SaveManager::muteSFX);
    EXPECT_FALSE(SaveManager::muteVibrate);
    EXPECT_FLOAT_EQ(SaveManager::InstagramTimer, 42.5f);
    // An existing day key is kept at start. The local date is used only when none is stored.
    EXPECT_EQ(prefs->GetString("last-date", ""), "0101");

    // Once per app run.
    SaveManager::LoadGame();
    EXPECT_EQ(prefs->GetInt("rated-remind", -1), 3);
}

TEST_F(PrefsTest, WritesAreSavedExceptStartDefaultsAverageAndTutorialResets)
{
    struct Case {
        const char* name;
        std::function<void()> action;
        const char* key;
        bool saved;
    };
    // Each action must change something, since a mute setter that gets the current value writes
    // nothing. Vibration therefore goes to false: its mute is already on at the start.
    const Case cases[] = {
        {"mute music", [] { SaveManager::SetMuteMusic(true); }, "mute-music", true},
        {"mute effects", [] { SaveManager::SetMuteSFX(true); }, "mute-sfx", true},
        {"vibration", [] { SaveManager::SetMuteVibrate(false); }, "mute-vibrate", true},
        {"rated", [] { SaveManager::SetHasRated(true); }, "rated", true},
        {"daily best", [] { SaveManager::SetDailyScore(120, 0); }, "daily-score-1", true},
        {"daily reset", [] { SaveManager::ResetDailyScore(); }, "last-date", true},
        {"server date", [] { SaveManager::UpdateRetrievedDateDirect(UtcDate(2024, 3, 7), false); },
         "last-date", true},
        {"star average", [] { SaveManager::AddRunStarCountToAverage(3); }, "avgstars", false},
        {"tutorial reset", [] { SaveManager::ResetTutorialFlags(); }, "tutorial7", false},
        {"start-up defaults", [] { SaveManager::LoadGame(); }, "rated-remind", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::ResetState();
        prefs->DeleteAll();
        // Cleared last, so the list holds only what the action itself does.
        prefs->ops.clear();
        c.action();
        auto write = std::find(prefs->ops.begin(), prefs->ops.end(), std::string("set ") + c.key);
        ASSERT_NE(write, prefs->ops.end());
        // Searches from the write onwards. A save that came before the write would not cover it
        // and does not count.
        EXPECT_EQ(std::find(write, prefs->ops.end(), "save") != prefs->ops.end(), c.saved);
    }
}

TEST_F(PrefsTest, ValuesWrittenWithoutSaveSurviveANormalQuit)
{
    TempDir folder;
    auto file = platform::SqlitePreferences::DefaultFile(folder.path);
    // A real SQLite store replaces the fixture's recording one, because this test is about what
    // reaches the file.
    platform::Preferences::Install(std::make_unique<platform::SqlitePreferences>(file));
    SaveManager::LoadGame();
    SaveManager::AddRunStarCountToAverage(5);
    // This pointer belongs to the store installed earlier, not to the SQLite one, so the checks
    // below read through the reopened file instead.
    prefs = nullptr;
    platform::Preferences::Install(nullptr); // quit: the store is closed

    // A second object on the same file, created after the first is closed, so its answers come
    // from disk and not from memory.
    platform::SqlitePreferences reopened(file);
    EXPECT_EQ(reopened.GetInt("rated-remind", -1), 1);
    EXPECT_EQ(reopened.GetInt("mute-vibrate", -1), 1);
    EXPECT_EQ(reopened.GetInt("tutorial9", -1), 0);
    EXPECT_EQ(reopened.GetString("avgstars", ""), "5");
}

TEST_F(PrefsTest, SettingTheSameMuteTwiceWritesOnce)
{
    int calls = 0;
    SaveManager::services.muteMusic = [&](bool) { ++calls; };
    SaveManager::SetMuteMusic(true);
    // Drops the record of the first, effective call. The two repeated calls after it must add
    // nothing.
    prefs->ops.clear();
    SaveManager::SetMuteMusic(true);
    SaveManager::SetMuteVibrate(true); // already on at start
    EXPECT_TRUE(prefs->ops.empty());
    // The service is told about changes only, so the repeated call does not reach it.
    EXPECT_EQ(calls, 1);
}

TEST_F(PrefsTest, ReplaySettingReachesTheReplayFacade)
{
    SaveManager::SetReplaysOn(false);
    EXPECT_FALSE(ReplayManager::replaysEnabled);
    EXPECT_FALSE(SaveManager::replaysOn);
    SaveManager::SetReplaysOn(true);
    EXPECT_TRUE(ReplayManager::replaysEnabled);
    // This switch reaches the replay side directly and leaves no trace in the preferences.
    EXPECT_TRUE(prefs->ops.empty());
}

TEST_F(PrefsTest, RatedFlagComesBackFromAHigherCloudCopy)
{
    SaveManager::SetHasRated(true);
    EXPECT_TRUE(SaveManager::GetHasRated());
    // Puts the true flag into the cloud copy before the local one is lowered.
    cloud->Initialise(true, true, false);
    cloud->Pump();
    cloud->Save();

    SaveManager::SetHasRated(false);
    EXPECT_EQ(prefs->GetInt("rated", -1), 0);
    // Clearing takes effect at once. The older true copy in the cloud does not count until it is
    // loaded.
    EXPECT_FALSE(SaveManager::GetHasRated());

    cloud->Load();
    cloud->Pump();
    // has_rated is a Highest key, so the loaded true beats the local false, and GetHasRated
    // follows it although "rated" was last written as 0.
    EXPECT_TRUE(SaveManager::has_rated.Value());
    EXPECT_TRUE(SaveManager::GetHasRated());
}

TEST_F(PrefsTest, SpendCurrency)
{
    struct Case {
        int balance;
        int spend;
        int spent;
        int left;
        bool warns;
    };
    // The amount spent is the smaller of balance and request: 50 asked from 30 spends 30 and
    // leaves 0. A request of 0 does nothing quietly, while a negative one does nothing and warns,
    // so spending can never add currency.
    const Case cases[] = {
        {30, 50, 30, 0, false},    {0, 50, 0, 0, false},    {100, 40, 40, 60, false},
        {100, 100, 100, 0, false}, {100, 0, 0, 100, false}, {100, -5, 0, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.spend);
        SaveManager::ResetState();
        SaveManager::stars.Reset();
        SaveManager::EarnNormalCurrency(c.balance);
        // Opened after the balance is set up, so warnings from the preparation are not counted.
        engine::LogCapture log(engine::LogLevel::Warning);
        SpendCurrencyData result = SaveManager::SpendCurrency(c.spend);
        EXPECT_EQ(result.NormalSpent, c.spent);
        EXPECT_EQ(SaveManager::GetCurrency(), c.left);
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), c.warns ? 1 : 0);
    }
}

TEST_F(PrefsTest, NotificationStarsAreCreditedOnce)
{
    struct Case {
        int held;
        int awarded;
    };
    // A negative held amount counts as none: with -3 the balance stays at 10 and does not drop to
    // 7.
    for (const Case& c : {Case{25, 25}, Case{0, 0}, Case{-3, 0}}) {
        SCOPED_TRACE(c.held);
        SaveManager::stars.Reset();
        SaveManager::EarnNormalCurrency(10);
        FirebaseManager::instance().starsToGiftFromNotification = c.held;
        EXPECT_EQ(SaveManager::AwardNotificationStars(), c.awarded);
        EXPECT_EQ(SaveManager::GetCurrency(), 10 + c.awarded);
        // The first call empties the held amount, so the same gift is not credited twice.
        EXPECT_EQ(SaveManager::AwardNotificationStars(), 0);
        // Awarding changes the balance but does not start a cloud save itself.
        EXPECT_EQ(cloud->saveCalls, 0);
    }
}

TEST_F(PrefsTest, DailyBestOnlyRises)
{
    prefs->SetInt("daily-score-2", 100);
    // An equal score is no new best.
    EXPECT_FALSE(SaveManager::SetDailyScore(100, 1));
    // Index 0 uses "daily-score-1" and the other indexes tried here use "daily-score-2". Index 7
    // therefore competes with the stored 100 and its 101 is read back through index 1.
    EXPECT_FALSE(SaveManager::SetDailyScore(99, 7));
    EXPECT_TRUE(SaveManager::SetDailyScore(101, 7));
    EXPECT_EQ(SaveManager::GetDailyScore(1), 101);
    EXPECT_EQ(SaveManager::GetDailyScore(0), 0);
    EXPECT_TRUE(SaveManager::SetDailyScore(1, 0));
    EXPECT_EQ(prefs->GetInt("daily-score-1", -1), 1);
}

TEST_F(PrefsTest, DayKeyAndDailyReset)
{
    // When the server date comes in relative to the start-up check, which decides whether the
    // scores of the old day are dropped.
    enum class Arrival {
        BeforeCheck,
        AfterCheck,
        Never
    };
    struct Case {
        const char* name;
        const char* storedDay; // nullptr: no "last-date"
        Arrival arrival;
        platform::UtcTime serverDate;
        const char* dayAfter;
        // Expected for both daily scores, which start at 500.
        int scoresAfter;
    };
    // Scores are dropped when the check finds a newer day or no stored day. A date that arrives
    // after the check moves the day key on but leaves the scores at 500. Offline, the stored 0306
    // stays although the local date is 14 November; with no stored day that local date gives
    // "1114". The 23:00 case must stay on 0306, whatever the local zone.
    const Case cases[] = {
        {"new day before the check", "0306", Arrival::BeforeCheck, UtcDate(2024, 3, 7), "0307", 0},
        {"new day after the check", "0306", Arrival::AfterCheck, UtcDate(2024, 3, 7), "0307", 500},
        {"same day before the check", "0307", Arrival::BeforeCheck, UtcDate(2024, 3, 7), "0307", 500},
        {"offline", "0306", Arrival::Never, {}, "0306", 500},
        {"server date is UTC", "0306", Arrival::BeforeCheck, UtcDate(2024, 3, 6, 23), "0306", 500},
        {"no stored day", nullptr, Arrival::Never, {}, "1114", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveManager::ResetState();
        prefs->DeleteAll();
        if (c.storedDay) {
            prefs->SetString("last-date", c.storedDay);
        }
        prefs->SetInt("daily-score-1", 500);
        prefs->SetInt("daily-score-2", 500);

        // Goes before CheckDailyScoreAtStart, so the check already sees the server's day.
        if (c.arrival == Arrival::BeforeCheck) {
            SaveManager::UpdateRetrievedDateDirect(c.serverDate, false);
        }
        SaveManager::CheckDailyScoreAtStart();
        if (c.arrival == Arrival::AfterCheck) {
            SaveManager::UpdateRetrievedDateDirect(c.serverDate, false);
        }

        EXPECT_EQ(prefs->GetString("last-date", ""), c.dayAfter);
        EXPECT_EQ(SaveManager::GetDailyDate(), c.dayAfter);
        EXPECT_EQ(SaveManager::GetDailyScore(0), c.scoresAfter);
        EXPECT_EQ(SaveManager::GetDailyScore(1), c.scoresAfter);
        EXPECT_FALSE(SaveManager::DailyScoreExpired());
        // Setting the date directly does not count as a completed server update. An answered
        // request does, as the next test shows.
        EXPECT_FALSE(SaveManager::HasRunTimeUpdate());
    }
}

TEST_F(PrefsTest, ServerDateRequestRunsUntilItSucceeds)
{
    std::vector<SaveManager::ServerTimeDone> requests;
    std::vector<std::string> online;
    // Keeps the callback instead of answering, so the test decides when and how each request ends.
    SaveManager::services.requestServerTime = [&](SaveManager::ServerTimeDone done) {
        requests.push_back(done);
    };
    SaveManager::services.checkingState = [&](bool on) { online.push_back(on ? "checking" : "checked"); };
    SaveManager::services.directState = [&](bool on) { online.push_back(on ? "online" : "offline"); };
    prefs->SetString("last-date", "0306");
    SaveManager manager;

    manager.RunUpdateDateFromServer();
    manager.RunUpdateDateFromServer(); // already running
    // The second call is ignored while the first is unanswered. The indexing below depends on this
    // count.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(SaveManager::runningTimeUpdate);
    {
        engine::LogCapture log;
        requests[0](std::nullopt);
        EXPECT_TRUE(log.Contains("Error retrieving date from server"));
    }
    // A failed request clears the running flag without marking the update as done, which is what
    // allows the next attempt. The stored day is left as it was.
    EXPECT_FALSE(SaveManager::runningTimeUpdate);
    EXPECT_FALSE(SaveManager::HasRunTimeUpdate());
    EXPECT_EQ(prefs->GetString("last-date", ""), "0306");

    manager.RunUpdateDateFromServer();
    ASSERT_EQ(requests.size(), 2u);
    requests[1](UtcDate(2024, 3, 7));
    EXPECT_TRUE(SaveManager::HasRunTimeUpdate());
    EXPECT_EQ(SaveManager::GetDailyDate(), "0307");
    // Once a date has arrived, further calls send no request.
    manager.RunUpdateDateFromServer();
    EXPECT_EQ(requests.size(), 2u);
    // The online result is reported before checking is switched off, for the failed request as
    // well as for the successful one.
    EXPECT_EQ(online,
              (std::vector<std::string>{"checking", "offline", "checked", "checking", "online", "checked"}));

    // An answer to a request of an earlier app run changes nothing.
    SaveManager::ResetState();
    // Calls the old callback again with another date. ResetState must have made it stale, or the
    // new run would take over an answer it never asked for.
    requests[1](UtcDate(2024, 3, 9));
    EXPECT_FALSE(SaveManager::HasRunTimeUpdate());
}

TEST_F(PrefsTest, AFailedServerDateIsSaidOnceUntilADateArrives)
{
    std::vector<SaveManager::ServerTimeDone> requests;
    SaveManager::services.requestServerTime = [&](SaveManager::ServerTimeDone done) {
        requests.push_back(done);
    };
    SaveManager manager;
    engine::LogCapture log;
    // Each failure allows a new request, so three requests fail here, yet only the first failure
    // is logged.
    for (int visit = 0; visit < 3; ++visit) {
        manager.RunUpdateDateFromServer();
        requests.back()(std::nullopt);
    }
    EXPECT_EQ(log.Count("Error retrieving date from server"), 1) << "offline, every scene asks again";
    manager.RunUpdateDateFromServer();
    requests.back()(UtcDate(2024, 3, 7));
    // A success stops further requests, so the flag is cleared by hand to let the next one go out.
    SaveManager::ranTimeUpdate = false;
    manager.RunUpdateDateFromServer();
    requests.back()(std::nullopt);
    EXPECT_EQ(log.Count("Error retrieving date from server"), 2) << "a new failure after a success is said";
}

TEST_F(PrefsTest, StarAverageRoundsHalvesToEven)
{
    struct Case {
        std::vector<int> runs;
        int average;
        const char* stored;
    };
    // The last four runs count and halves go to the even number. 1 and 2 average 1.5, giving 2; 1
    // to 4 average 2.5, also giving 2. In 3, 4, 5, 6, 7 the 3 drops out, and 22 / 4 = 5.5 gives 6.
    const Case cases[] = {
        {{1, 2}, 2, "1|2"}, {{1, 2, 3, 4}, 2, "1|2|3|4"}, {{3, 4, 5, 6, 7}, 6, "4|5|6|7"},
        {{2, 3}, 2, "2|3"}, {{3, 4}, 4, "3|4"},           {{0, 0, 1}, 0, "0|0|1"},
        {{9}, 9, "9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The preferences are not cleared between cases. The stored text is rebuilt from the runs
        // in memory, so emptying those is enough to keep the previous case out.
        SaveManager::ResetState();
        for (int run : c.runs) {
            SaveManager::AddRunStarCountToAverage(run);
        }
        EXPECT_EQ(SaveManager::GetAverageStarsPerRun(), c.average);
        EXPECT_EQ(prefs->GetString("avgstars", ""), c.stored);

        // The next start reads the same average back.
        SaveManager::ResetState();
        SaveManager::LoadGame();
        EXPECT_EQ(SaveManager::GetAverageStarsPerRun(), c.average);
    }
}

TEST_F(PrefsTest, DamagedStarAverageKeepsTheReadablePrefix)
{
    // Reading stops at the first part that is no number, so the 6 behind it is lost as well.
    prefs->SetString("avgstars", "4|x|6");
    engine::LogCapture log(engine::LogLevel::Error);
    SaveManager::LoadGame();
    EXPECT_EQ(SaveManager::lastStarRuns, std::vector<int>{4});
    EXPECT_EQ(SaveManager::GetAverageStarsPerRun(), 0); // not recomputed
    EXPECT_EQ(log.Count("Error loading average star runs: "), 1);
    // The error does not abort the load.
    EXPECT_TRUE(SaveManager::prefsLoaded);

    SaveManager::AddRunStarCountToAverage(8);
    // The surviving 4 and the new 8 average 6, and the write replaces the damaged text.
    EXPECT_EQ(SaveManager::GetAverageStarsPerRun(), 6);
    EXPECT_EQ(prefs->GetString("avgstars", ""), "4|8");
}

TEST_F(PrefsTest, ShareCooldownsCountDownToZero)
{
    // With steps of 0.75, the first timer goes 2, 1.25, 0.5 and the second 1, 0.25, so neither
    // lands on zero exactly.
    EconomyLoader::FacebookCooldown = 2;
    EconomyLoader::InstagramCooldown = 1;
    SaveManager::StartFacebookTimer();
    SaveManager::StartInstagramTimer();
    SaveManager::TickShareTimers(0.75f);
    EXPECT_FLOAT_EQ(SaveManager::FacebookTimer, 1.25f);
    EXPECT_FLOAT_EQ(SaveManager::InstagramTimer, 0.25f);
    SaveManager::TickShareTimers(0.75f);
    SaveManager::TickShareTimers(0.75f);
    SaveManager::TickShareTimers(0.75f);
    EXPECT_FLOAT_EQ(SaveManager::InstagramTimer, 0.0f);
    // A step may carry the timer below zero, so this check allows it. One more step must then
    // leave exactly zero.
    EXPECT_LE(SaveManager::FacebookTimer, 0.0f);
    SaveManager::TickShareTimers(0.75f);
    EXPECT_FLOAT_EQ(SaveManager::FacebookTimer, 0.0f);
    // These statics outlive the test, so they are set again for the tests that follow.
    EconomyLoader::FacebookCooldown = 60;
    EconomyLoader::InstagramCooldown = 60;
}

TEST_F(PrefsTest, InstallIdIsMadeOnceAndKept)
{
    TestDriver driver(engine::EngineConfig{.seed = 7});
    engine::LogCapture log;
    SaveManager::SetUpRandomID();
    std::string id = SaveManager::randomID;
    // A zero, a dot or comma, and sixteen digits. Both separators are accepted because the decimal
    // sign can differ.
    EXPECT_TRUE(std::regex_match(id, std::regex(R"(0[.,]\d{16})"))) << id;
    EXPECT_EQ(prefs->GetString("randomID", ""), id);
    EXPECT_TRUE(log.Contains("randomID set as " + id));
    // The id is saved at once, unlike the start-up defaults.
    EXPECT_EQ(prefs->ops.back(), "save");

    SaveManager::ResetState();
    SaveManager::SetUpRandomID();
    // The static copy was cleared by ResetState, so this id must have been read from the
    // preferences.
    EXPECT_EQ(SaveManager::randomID, id);

    SaveManager::ForceGenerateRandomID = true;
    SaveManager::SetUpRandomID();
    // The force flag wins over an id that is already stored.
    EXPECT_NE(SaveManager::randomID, id);
}

TEST_F(PrefsTest, FreshInstallsGetDifferentIdsWhileTheSeedStillReproducesARun)
{
    // Two fresh installs with the same game seed: the ids differ, and the seeded source is untouched,
    // so what the run draws next is the same as without the id.
    std::vector<std::string> ids;
    std::vector<std::uint32_t> nextDraws;
    for (int install = 0; install < 2; ++install) {
        // Built anew in each round with the same seed, so both rounds begin with the random source
        // in the same state.
        TestDriver driver(engine::EngineConfig{.seed = 7});
        // Removes the stored id. Otherwise the second round would read the first one back and the
        // two would be equal.
        prefs->DeleteAll();
        SaveManager::ResetState();
        SaveManager::SetUpRandomID();
        ids.push_back(SaveManager::randomID);
        // Besides a zero and sixteen digits, exactly one with sixteen zeros is accepted.
        EXPECT_TRUE(std::regex_match(ids.back(), std::regex(R"((0[.,]\d{16})|(1[.,]0{16}))"))) << ids.back();
        // Checked before Next() is called below. Making the id must not draw from the seeded
        // source, or every later draw of the run would shift.
        EXPECT_EQ(engine::Random::Source().DrawCount(), 0u);
        nextDraws.push_back(engine::Random::Source().Next());
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_EQ(nextDraws[0], nextDraws[1]);
}

} // namespace
} // namespace tz
