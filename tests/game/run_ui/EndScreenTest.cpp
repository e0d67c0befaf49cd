/*
 * Checks what the end of a run pays, records and reports: bests, stars, episodes, play counts, the
 * cloud save and analytics events. EndRun() settles the run before it returns, so the tests
 * compare saved values and events right after it, mostly without stepping the reveal. Bests,
 * balances and settings are put in place after the HUD is built and before EndRun(). Table tests
 * that end runs call StartCase() first in each pass, so that one case's saves and events do not
 * reach the next.
 */
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/ToolkitSprite.h"
#include "game/run_ui/EndOfRunFixture.h"
#include "platform/Preferences.h"
#include "support/FakeCloudSave.h"

namespace tz {
namespace {

// The settlement at the end of a run, over the HUD without the hill unless a case needs the hill.
class RunSettlementTest : public EndOfRunFixture {};

TEST_F(RunSettlementTest, BestsDailyBestsAndTheShownBestFollowTheHillTheDayAndTheBeans)
{
    struct Case {
        const char* what;
        int world;
        int hillBest;
        int dayBest;
        bool dailyMode;
        bool infiniteBeans;
        int feet;
        bool celebrated;
        int hillBestAfter;
        int dayBestAfter;
        int shownBest;
    };
    // A best has to be beaten, not equalled. Daily mode decides which best is shown and
    // celebrated, the day's or the hill's, but the day's best is saved in both modes: with it off,
    // 300 feet still raises 100 to 300 without a celebration.
    for (Case c : {
             Case{"equal to the hill's best", 0, 500, 500, true, false, 500, false, 500, 500, 500},
             Case{"equal to both, daily mode off", 0, 500, 500, false, false, 500, false, 500, 500, 500},
             Case{"beats the hill's best", 0, 100, 0, true, false, 300, true, 300, 300, 0},
             Case{"beats only today's best, daily mode on", 0, 1000, 100, true, false, 300, true, 1000, 300,
                  100},
             Case{"beats only today's best, daily mode off", 0, 1000, 100, false, false, 300, false, 1000,
                  300, 1000},
             Case{"infinite beans record nothing", 0, 100, 50, true, true, 300, false, 100, 50, 50},
             Case{"hill 2 keeps its own best", 1, 100, 0, false, false, 300, true, 300, 300, 100},
         }) {
        SCOPED_TRACE(c.what);
        StartCase();
        GameUIManager& h = HudWithoutHill();
        SaveManager::currentWorld = c.world;
        EconomyLoader::DailyScoreMode = c.dailyMode;
        Wobzel::hasInfiniteBean = c.infiniteBeans;
        // References to the best of the hill being played and to the other one, which gets a
        // marker value of 7 so that a write to the wrong hill shows.
        platform::CloudInt& best = c.world == 0 ? SaveManager::highscore : SaveManager::highscore_w2;
        platform::CloudInt& other = c.world == 0 ? SaveManager::highscore_w2 : SaveManager::highscore;
        best.SetValue(c.hillBest);
        other.SetValue(7);
        SaveManager::SetDailyScore(c.dayBest, c.world);
        const int balance = SaveManager::GetCurrency();
        EndRun(c.feet, 4);
        EXPECT_EQ(h.isHighscoreRun, c.celebrated);
        EXPECT_EQ(best.Value(), c.hillBestAfter);
        EXPECT_EQ(other.Value(), 7) << "the other hill's best is left alone";
        EXPECT_EQ(SaveManager::GetDailyScore(c.world), c.dayBestAfter);
        ASSERT_NE(h.endScreenManager.Get(), nullptr);
        // The best from before the run, not the one just saved, so that the reveal has something
        // to count up from.
        EXPECT_EQ(h.endScreenManager->animHighScore, c.shownBest);
        // One star for every full 50 feet besides the 4 collected: 300 feet gives 6 + 4 = 10.
        EXPECT_EQ(SaveManager::GetCurrency() - balance, 4 + c.feet / 50) << "stars are paid in every case";
        EXPECT_EQ(SaveManager::total_plays.Value(), 1);
        EXPECT_EQ(LogCount("infinite beans on, cannot save high score"), c.infiniteBeans ? 1 : 0);
    }
}

TEST_F(RunSettlementTest, DistanceStarsArePaidPerFullStepWithTheRunStarsAndAveraged)
{
    struct Case {
        int perStar;
        int feet;
        int distanceStars;
    };
    // Only full steps pay, so 149 feet at 50 a star gives 2. A step of zero or less pays nothing
    // for distance, which also keeps zero from being used as a divisor.
    for (Case c : {Case{50, 49, 0}, Case{50, 50, 1}, Case{50, 149, 2}, Case{0, 149, 0}, Case{-5, 149, 0},
                   Case{1, 149, 149}}) {
        SCOPED_TRACE(std::to_string(c.perStar) + " ft per star, " + std::to_string(c.feet) + " ft");
        StartCase();
        GameUIManager& h = HudWithoutHill();
        EconomyLoader::distPerStarBonus = c.perStar;
        const int balance = SaveManager::GetCurrency();
        EndRun(c.feet, 3);
        EXPECT_EQ(SaveManager::GetCurrency() - balance, c.distanceStars + 3);
        EXPECT_EQ(h.endScreenManager->starsDist, c.distanceStars);
        // The average is taken over this single run, so it equals the run's own total.
        EXPECT_EQ(SaveManager::GetAverageStarsPerRun(), c.distanceStars + 3);
        const platform::AnalyticsEvent* report = Event("drop_data_1");
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->parameters, (std::vector<std::pair<std::string, std::string>>{
                                          {"earned_stars", std::to_string(c.distanceStars + 3)},
                                          {"distance_traveled", std::to_string(c.feet)}}))
            << "the report counts the distance stars";
    }
}

TEST_F(RunSettlementTest, DistanceUnlocksOnlyTheFirstTwoEpisodesOneARun)
{
    struct Case {
        int unlocked;
        int feet;
        int after;
    };
    // The first episode needs 3000 feet and the second 6000. A run of 9000 with none unlocked
    // still gives just one, and from two on distance changes nothing, so a higher count such as 5
    // is kept.
    for (Case c : {Case{0, 2999, 0}, Case{0, 3000, 1}, Case{0, 9000, 1}, Case{1, 5999, 1}, Case{1, 6000, 2},
                   Case{2, 99999, 2}, Case{5, 99999, 5}}) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " unlocked, " + std::to_string(c.feet) + " ft");
        StartCase();
        GameUIManager& h = HudWithoutHill();
        SaveManager::postersunlocked.SetValue(c.unlocked);
        EndRun(c.feet, 0);
        EXPECT_EQ(SaveManager::postersunlocked.Value(), c.after);
        EXPECT_EQ(h.didUnlockVideo, c.after != c.unlocked);
    }
}

TEST_F(RunSettlementTest, PlaysAreCountedReportedForTheFirstTenRunsAndSavedToTheCloud)
{
    struct Case {
        int playsBefore;
        bool dinner;
        const char* report;
    };
    // The number in the report is the count after the run: 9 plays before gives drop_data_10, and
    // the eleventh run sends none. The dinner_served event belongs to the very first run.
    for (Case c : {Case{0, true, "drop_data_1"}, Case{9, false, "drop_data_10"}, Case{10, false, nullptr}}) {
        SCOPED_TRACE(c.playsBefore);
        StartCase();
        HudWithoutHill();
        SaveManager::total_plays.SetValue(c.playsBefore);
        // The cast is unchecked and relies on the fixture having installed the fake cloud save.
        auto& cloud = static_cast<FakeCloudSave&>(platform::CloudSave::Get());
        const int saves = cloud.saveCalls;
        EndRun(120, 2);
        EXPECT_EQ(SaveManager::total_plays.Value(), c.playsBefore + 1);
        EXPECT_EQ(Events("dinner_served"), c.dinner ? 1 : 0);
        int reports = 0;
        // Counts by prefix, so a report sent under a wrong number is noticed as well.
        for (const auto& event : platform::AnalyticsSink::Get().Events()) {
            reports += event.name.rfind("drop_data_", 0) == 0 ? 1 : 0;
        }
        EXPECT_EQ(reports, c.report != nullptr ? 1 : 0);
        if (c.report != nullptr) {
            EXPECT_EQ(Events(c.report), 1);
        }
        EXPECT_GE(cloud.saveCalls, saves + 1) << "the settled run is saved to the cloud";
    }
}

TEST(RunSettlementBucketTest, AValueTakesTheLabelOfTheFirstBoundItIsBelow)
{
    struct Case {
        int value;
        const char* stars;
        const char* feet;
    };
    // The bounds are exclusive at the top: 9 stars take the first label, while 10 is no longer
    // below 10 and takes the next, even though that label reads 11-25. Negative values fall into
    // the first bucket, and values at or above the last bound get the open-ended label.
    for (Case c :
         {Case{0, "0-10 Stars", "0-100 Feet"}, Case{9, "0-10 Stars", "0-100 Feet"},
          Case{10, "11-25 Stars", "0-100 Feet"}, Case{100, "101-150 Stars", "101-500 Feet"},
          Case{1799, "1201-1800 Stars", "1001-2500 Feet"}, Case{1800, ">1800 Stars", "1001-2500 Feet"},
          Case{359999, ">1800 Stars", "160001-360000 Feet"}, Case{360000, ">1800 Stars", ">360000 Feet"},
          Case{-3, "0-10 Stars", "0-100 Feet"}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(GameUIManager::StarsBucket(c.value), c.stars);
        EXPECT_EQ(GameUIManager::DistanceBucket(c.value), c.feet);
    }
}

// The character may roll on under the end screen; the distance paid, saved and shown on the best-score
// panel stays the settled one.
TEST_F(RunSettlementTest, TheSettledDistanceStaysWhileTheCharacterRollsOn)
{
    // The distance is counted along the hill, so this one keeps the whole run.
    Hud();
    EndRun(300, 0);
    // EndRun() places the character at half a unit per foot, so 400 units down the slope would be
    // about 800 feet if the distance were still counted.
    Wobzel::instance->GetBody()->SetPosition({ProceduralTerrain::instance->slopeStart + 400.0f, 5.0f});
    driver->Step(3);
    EXPECT_EQ(GameManager::instance->distanceTraveled(), 300);
    EXPECT_EQ(SaveManager::highscore.Value(), 300);
}

TEST_F(RunSettlementTest, CompletedRunBucketsTheCollectedStarsOnlyAndTheRunIsTrackedOnce)
{
    GameUIManager& h = HudWithoutHill();
    social->ClearEvents();
    // Ten stars and 100 feet both sit exactly on a bound, so each takes the next label up.
    EndRun(100, 10);
    const int balance = SaveManager::GetCurrency();
    // The much larger values would change the balance, the play count and the buckets if the run
    // were settled again.
    EndRun(100000, 500);
    h.ShowEndScreen(0.0f);
    EXPECT_EQ(SaveManager::GetCurrency(), balance) << "a second settlement pays nothing";
    EXPECT_EQ(SaveManager::total_plays.Value(), 1);
    EXPECT_EQ(Events("drop_data_1"), 1);
    EXPECT_EQ(Events("drop_data_2"), 0);
    int completed = 0;
    for (const auto& event : social->Events()) {
        if (event.name == "Completed Run") {
            ++completed;
            EXPECT_EQ(
                FakeSocialNetwork::AsText(event.parameters),
                (FakeSocialNetwork::TextParameters{{"Stars", "11-25 Stars"}, {"Distance", "101-500 Feet"}}));
        }
    }
    EXPECT_EQ(completed, 1);
    driver->Step(2);
    // Repeated calls must not put a second end screen over the first.
    EXPECT_EQ(eng().FindObjectsOfType<EndScreenManager>().size(), 1u);
    EXPECT_TRUE(h.isEndOfGame);
}

} // namespace
} // namespace tz
