#pragma once

// The run's own account: how far the character has come down the hill (with the part carried over the
// world's re-centrings) and the stars it collected, and the settlement that turns them into the
// player's stars, bests and theatre episodes at the end. The run object holds one; the HUD, the hill,
// the end screen and the hill objects read it, and only its own operations change it.
class RunLedger {
public:
    // The figures the settlement starts from, as saved before it.
    struct SettlementTerms {
        // The run distance in feet and the stars collected.
        int distance = 0;
        int starsEarned = 0;
        // Feet per bonus star; below 1 the distance pays nothing.
        int distPerStarBonus = 0;
        // The current hill's saved best and today's best on it.
        int hillBest = 0;
        int dailyBest = 0;
        // A new daily best counts as a best of the run.
        bool dailyScoreMode = false;
        // With the infinite bean no best is kept.
        bool infiniteBean = false;
        // Theatre episodes unlocked so far and the feet each next one asks for (2000, 4000 ... for 2000).
        int postersUnlocked = 0;
        float posterUnlockDistance = 0.0f;
    };

    // What the settlement decides.
    struct Settlement {
        // Stars the distance pays, and everything paid (distance stars plus the run's stars).
        int distanceStars = 0;
        int payout = 0;
        // The distance beats the hill's best, today's best; the run is celebrated as a best.
        bool newHillBest = false;
        bool newDailyBest = false;
        bool highscore = false;
        // The distance unlocks the next theatre episode.
        bool unlocksPoster = false;
    };

    // Episodes the distance rule unlocks (the later ones come another way).
    static constexpr int DistanceEpisodes = 2;

    // The ledger of the loaded run; none outside a run scene.
    static const RunLedger* Current();
    // The loaded run's distance in feet; 0 without a run.
    static int CurrentDistance();

    // The run distance in feet for the character at scene x `x` (one world unit is two feet): counted
    // from the slope start, plus the distance carried over the last re-centring. A value that is not a
    // finite int gives the smallest int.
    static int RunDistance(float x, float slopeStart, int distanceTraveledOffset);
    // The run distance after a frame with the character at `x`, from the distance so far: 0 before the
    // slope start (without a carried distance), otherwise only ever the greater value.
    static int NextRunDistance(float x, float slopeStart, int distanceTraveledOffset, int distanceTraveled);
    // The settlement's arithmetic, without touching anything saved.
    static Settlement Settle(const SettlementTerms& terms);

    // This run's distance in feet, never falling while the count runs.
    int distanceTraveled() const { return distance; }
    // The run distance at the last re-centring of the world.
    int distanceTraveledOffset() const { return offset; }
    // The stars collected in this run.
    int starsEarned() const { return stars; }

    // The scene start: distance 0.
    void Begin();
    // One frame's count with the character at `x`: the distance by NextRunDistance.
    void Follow(float x, float slopeStart);
    // The count without a hill: distance 0.
    void ClearDistance();
    // The world was moved back with the character at `x` (before the move): the last stretch is counted,
    // then the offset carries the distance so the count goes on without a jump.
    void Recentre(float x, float slopeStart);
    // The character's star count for this run.
    void SetStars(int value);
    // Puts the count at `distanceFeet` with `offsetFeet` carried (a scripted start or a test's run).
    void Restore(int distanceFeet, int offsetFeet);
    // Settles the run on hill `world` (0 or 1): the bests and today's best saved (none with the infinite
    // bean, with a log line), the payout earned and counted into the star average, the next theatre
    // episode unlocked when the distance reaches it. Returns what was decided.
    Settlement SettleRun(int world) const;

private:
    int distance = 0;
    int offset = 0;
    int stars = 0;
};
