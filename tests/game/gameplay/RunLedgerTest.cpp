/*
 * Checks the run's bookkeeping without an engine or a scene. The first test feeds a table of terms
 * to the static Settle and compares each field of the decision; each row changes only a few values
 * of a common base, so the cause of a different result is plain. The others follow a ledger
 * through movement, a recentring and a clearing, where each step builds on the distance left by
 * the one before, and read the distance when there is no current run.
 */
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

#include "gameplay/RunLedger.h"

namespace tz {
namespace {

using Terms = RunLedger::SettlementTerms;

// One settlement: the terms, then what it must decide.
struct SettleCase {
    // Printed with a failed check, since all rows share the same loop.
    const char* what;
    Terms terms;
    // Whole stars only: 2999 feet at one star per 100 feet give 29.
    int distanceStars;
    // The distance stars plus the stars earned in the run, 5 + 7 = 12 for the base terms.
    int payout;
    bool newHillBest;
    bool newDailyBest;
    // Follows the hill's best in the normal mode and the daily best in the daily mode.
    bool highscore;
    bool unlocksPoster;
};

// 500 feet, 7 stars, one bonus star per 100 feet, bests of 400 (hill) and 600 (today), no episode yet
// and the first one at 3000 feet.
Terms Base()
{
    // These 500 feet beat the hill's 400 but not the day's 600, so the base alone gives a hill
    // best and no daily one.
    Terms t;
    t.distance = 500;
    t.starsEarned = 7;
    t.distPerStarBonus = 100;
    t.hillBest = 400;
    t.dailyBest = 600;
    t.postersUnlocked = 0;
    t.posterUnlockDistance = 3000.0f;
    return t;
}

// Starts from a fresh base each time, so no row sees another's changes. The plain function pointer
// accepts only lambdas without captures.
Terms With(void (*change)(Terms&))
{
    Terms t = Base();
    change(t);
    return t;
}

TEST(RunLedgerSettleTest, PaysTheDistanceAndTheStarsKeepsTheBestsAndUnlocksTheNextEpisode)
{
    const SettleCase cases[] = {
        {"the distance pays whole bonus stars on top of the run's", Base(), 5, 12, true, false, true, false},
        {"a distance not above the hill's best is no best", With([](Terms& t) { t.hillBest = 500; }), 5, 12,
         false, false, false, false},
        {"a daily best alone is no best outside the daily mode", With([](Terms& t) {
             t.hillBest = 900;
             t.dailyBest = 100;
         }),
         5, 12, false, true, false, false},
        {"in the daily mode a daily best is the run's best", With([](Terms& t) {
             t.hillBest = 900;
             t.dailyBest = 100;
             t.dailyScoreMode = true;
         }),
         5, 12, false, true, true, false},
        {"the infinite bean keeps no best but still pays", With([](Terms& t) {
             // With the daily best at 0 the 500 feet would beat both bests, so only the infinite
             // bean can be what holds them back.
             t.dailyBest = 0;
             t.infiniteBean = true;
         }),
         5, 12, false, false, false, false},
        {"a bonus rate below 1 pays no distance stars", With([](Terms& t) { t.distPerStarBonus = 0; }), 0, 7,
         true, false, true, false},
        {"a negative bonus rate pays no distance stars", With([](Terms& t) { t.distPerStarBonus = -5; }), 0,
         7, true, false, true, false},
        {"the first episode at exactly its distance", With([](Terms& t) { t.distance = 3000; }), 30, 37, true,
         true, true, true},
        {"the first episode just short of its distance", With([](Terms& t) { t.distance = 2999; }), 29, 36,
         true, true, true, false},
        {"the second episode asks twice the distance", With([](Terms& t) {
             // With one episode unlocked the next asks 2 x 3000 = 6000 feet, and this run is one
             // foot short.
             t.distance = 5999;
             t.postersUnlocked = 1;
         }),
         59, 66, true, true, true, false},
        {"the second episode at twice the distance", With([](Terms& t) {
             t.distance = 6000;
             t.postersUnlocked = 1;
         }),
         60, 67, true, true, true, true},
        {"the distance unlocks no third episode", With([](Terms& t) {
             // Far beyond three times the distance, so it is the two episodes already unlocked
             // that prevent a third.
             t.distance = 100000;
             t.postersUnlocked = 2;
         }),
         1000, 1007, true, true, true, false},
        {"a run of 0 feet and no stars pays nothing and is no best", With([](Terms& t) {
             // 0 is not above 0: an equal distance is no best, even when nothing has been recorded
             // yet.
             t.distance = 0;
             t.starsEarned = 0;
             t.hillBest = 0;
             t.dailyBest = 0;
         }),
         0, 0, false, false, false, false},
        {"a huge episode distance is compared without float rounding", With([](Terms& t) {
             // INT_MAX is 2147483647, one short of the episode distance. Turned into a float it
             // would round up to 2147483648 and seem to reach it.
             t.distance = INT_MAX;
             t.posterUnlockDistance = 2147483648.0f;
         }),
         INT_MAX / 100, INT_MAX / 100 + 7, true, true, true, false},
    };
    for (const SettleCase& c : cases) {
        const RunLedger::Settlement s = RunLedger::Settle(c.terms);
        EXPECT_EQ(s.distanceStars, c.distanceStars) << c.what;
        EXPECT_EQ(s.payout, c.payout) << c.what;
        EXPECT_EQ(s.newHillBest, c.newHillBest) << c.what;
        EXPECT_EQ(s.newDailyBest, c.newDailyBest) << c.what;
        EXPECT_EQ(s.highscore, c.highscore) << c.what;
        EXPECT_EQ(s.unlocksPoster, c.unlocksPoster) << c.what;
    }
}

TEST(RunLedgerCountTest, KeepsTheGreatestDistanceAndCarriesItOverARecentring)
{
    RunLedger ledger;
    ledger.Follow(20.0f, 30.0f);
    EXPECT_EQ(ledger.distanceTraveled(), 0) << "before the slope start";
    // 50 units past the slope start at 30 count as 100 feet, two feet to the unit.
    ledger.Follow(80.0f, 30.0f);
    EXPECT_EQ(ledger.distanceTraveled(), 100);
    ledger.Follow(70.0f, 30.0f);
    EXPECT_EQ(ledger.distanceTraveled(), 100) << "the distance never falls";
    ledger.Follow(NAN, 30.0f);
    EXPECT_EQ(ledger.distanceTraveled(), 100) << "not a number keeps the distance";

    // The world moves back 60 units with the character 10 units further: that stretch counts first.
    ledger.Recentre(90.0f, 30.0f);
    EXPECT_EQ(ledger.distanceTraveled(), 120);
    EXPECT_EQ(ledger.distanceTraveledOffset(), 120);
    // Half a unit past the start is 1 foot, added to the carried 120.
    ledger.Follow(30.5f, 30.0f);
    EXPECT_EQ(ledger.distanceTraveled(), 121) << "counted on from the carried distance";
    // Counted plainly this would be 120 - 40 = 80 feet, so the greatest distance so far is kept.
    ledger.Follow(10.0f, 30.0f);
    EXPECT_EQ(ledger.distanceTraveled(), 121) << "behind the slope start with a carried distance";

    ledger.ClearDistance();
    EXPECT_EQ(ledger.distanceTraveled(), 0);
    EXPECT_EQ(ledger.distanceTraveledOffset(), 120) << "only the distance is cleared";
}

// Without a current ledger the distance reads as 0, so a caller needs no null check of its own.
TEST(RunLedgerCountTest, NoRunReadsAsNoDistance)
{
    EXPECT_EQ(RunLedger::Current(), nullptr);
    EXPECT_EQ(RunLedger::CurrentDistance(), 0);
}

} // namespace
} // namespace tz
