/*
 * Counts a run's distance and turns it, with the stars, into saved bests and currency. `Follow`
 * feeds each position through `NextRunDistance`, and `Recentre` carries the total in the offset
 * when the world moves back. `SettleRun` gathers saved values, lets the pure `Settle` decide, then
 * writes the results.
 */
#include "gameplay/RunLedger.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/EconomyLoader.h"
#include "core/SaveManager.h"
#include "engine/base/Log.h"
#include "gameplay/GameManager.h"
#include "gameplay/character/Wobzel.h"
#include "platform/cloud_save/CloudSave.h"

// The pointer leads into the run manager's own ledger, so it must not outlive that object.
const RunLedger* RunLedger::Current()
{
    const GameManager* run = GameManager::instance.Get();
    return run != nullptr ? &run->ledger : nullptr;
}

int RunLedger::CurrentDistance()
{
    const RunLedger* ledger = Current();
    return ledger != nullptr ? ledger->distanceTraveled() : 0;
}

// Half feet round down before the offset is added: x 12.3 with the slope at 10 and 100 carried
// gives floor(4.6) + 100 = 104.
int RunLedger::RunDistance(float x, float slopeStart, int distanceTraveledOffset)
{
    // Done in double so the sum cannot overflow; anything outside int (or not a number) is the
    // smallest int, which the keep-the-greatest rule then ignores.
    const double feet = std::floor(2.0 * (static_cast<double>(x) - static_cast<double>(slopeStart))) +
                        static_cast<double>(distanceTraveledOffset);
    if (!std::isfinite(feet) || feet < static_cast<double>(INT_MIN) || feet > static_cast<double>(INT_MAX)) {
        return INT_MIN;
    }
    return static_cast<int>(feet);
}

int RunLedger::NextRunDistance(float x, float slopeStart, int distanceTraveledOffset, int distanceTraveled)
{
    // Before the slope with nothing carried, the count drops back to 0 even if it was higher; with
    // a carried offset it holds its greatest value instead.
    if (!(x >= slopeStart) && distanceTraveledOffset <= 0) {
        // Not a number compares false, so it falls here too only when it also has no carried distance.
        return std::isnan(x) ? distanceTraveled : 0;
    }
    return std::max(RunDistance(x, slopeStart, distanceTraveledOffset), distanceTraveled);
}

RunLedger::Settlement RunLedger::Settle(const SettlementTerms& terms)
{
    Settlement s;
    if (!terms.infiniteBean) {
        // Strictly less, so equalling a best is not a new one.
        s.newHillBest = terms.hillBest < terms.distance;
        s.newDailyBest = terms.dailyBest < terms.distance;
        s.highscore = s.newHillBest || (terms.dailyScoreMode && s.newDailyBest);
    }
    // Whole stars only: 1234 feet at 100 per star pays 12. The test also keeps a zero divisor out.
    s.distanceStars = terms.distPerStarBonus >= 1 ? terms.distance / terms.distPerStarBonus : 0;
    s.payout = s.distanceStars + terms.starsEarned;
    // Compared in double: the product can pass what a float holds exactly.
    s.unlocksPoster = terms.postersUnlocked < DistanceEpisodes &&
                      static_cast<double>(terms.posterUnlockDistance) * (terms.postersUnlocked + 1) <=
                          static_cast<double>(terms.distance);
    return s;
}

void RunLedger::Begin()
{
    distance = 0;
}

void RunLedger::Follow(float x, float slopeStart)
{
    distance = NextRunDistance(x, slopeStart, offset, distance);
}

void RunLedger::ClearDistance()
{
    distance = 0;
}

void RunLedger::Recentre(float x, float slopeStart)
{
    // Needs the position from before the move. The distance must be updated first, since the
    // offset copies it; the other order would lose the last stretch.
    distance = NextRunDistance(x, slopeStart, offset, distance);
    offset = distance;
}

void RunLedger::SetStars(int value)
{
    stars = value;
}

void RunLedger::Restore(int distanceFeet, int offsetFeet)
{
    distance = distanceFeet;
    offset = offsetFeet;
}

RunLedger::Settlement RunLedger::SettleRun(int world) const
{
    // Any world other than 0 uses the second hill's best. The reference makes the later write land
    // in the same save value that was read.
    platform::CloudInt& hillBest = world == 0 ? SaveManager::highscore : SaveManager::highscore_w2;
    SettlementTerms terms;
    terms.distance = distance;
    terms.starsEarned = stars;
    terms.distPerStarBonus = EconomyLoader::distPerStarBonus;
    terms.hillBest = hillBest.Value();
    terms.dailyBest = SaveManager::GetDailyScore(world);
    terms.dailyScoreMode = EconomyLoader::DailyScoreMode;
    terms.infiniteBean = Wobzel::hasInfiniteBean;
    terms.postersUnlocked = SaveManager::postersunlocked.Value();
    terms.posterUnlockDistance = SaveManager::PosterUnlockDistance;
    const Settlement s = Settle(terms);

    if (terms.infiniteBean) {
        engine::Log::Info("infinite beans on, cannot save high score");
    }
    if (s.newHillBest) {
        hillBest.SetValue(distance);
    }
    if (s.newDailyBest) {
        SaveManager::SetDailyScore(distance, world);
    }
    // Paid with the infinite bean too, and on each call, so a run must be settled only once.
    SaveManager::EarnNormalCurrency(s.payout);
    SaveManager::AddRunStarCountToAverage(s.payout);
    // At most one episode per run: with none unlocked and 2000 feet per step, 5000 feet still
    // unlocks just the first.
    if (s.unlocksPoster) {
        SaveManager::postersunlocked.SetValue(terms.postersUnlocked + 1);
    }
    return s;
}
