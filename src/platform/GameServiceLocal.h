#pragma once

#include "platform/GameService.h"
#include "platform/GameServiceWriter.h"
#include "platform/SqliteHandles.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

// The game service on this machine: the unlocked achievements, the best score of each board and the
// sign-in state are kept in one SQLite file (an empty path keeps them in memory), open while the service
// lives. As on a phone, unlocks and score posts only reach the service while the player is signed in; they
// take effect at the next Pump(). The player starts signed in (the automatic sign-in of a first start)
// and a sign-out is kept until the next sign-in. The overlay only logs what it would show. The store's
// commits (synced to disk) run on a writer thread: a change hands the whole state over and goes on, reads
// answer from the state in memory (which holds everything handed over), Flush() waits for the commits, and
// the service's end commits everything handed over.
class GameServiceLocal final : public GameService {
public:
    // `path` of the SQLite file (its folder must exist); empty keeps the state in memory. With
    // `commitOnWriter` false the commits run on the calling thread (a process whose SQLite runs
    // single-threaded, as the fuzz harnesses' in-memory files do).
    explicit GameServiceLocal(std::string path, bool commitOnWriter = true);
    // Commits everything handed over before the store closes.
    ~GameServiceLocal() override;

    // The service over the file "gameservice.db" of the data folder.
    static std::unique_ptr<GameServiceLocal> Open(const std::string& dataFolder);

    void UnlockAchievement(const std::string& platformId) override;
    bool IsAchievementUnlocked(const std::string& platformId) const override;
    void ShowAchievementsOverlay() override;
    void SubmitScore(Leaderboard board, std::int64_t score) override;
    bool IsSignedIn() const override { return signedIn; }
    void SignIn(bool autoCloudLoad) override;
    void SignOut() override;
    void Pump() override;

    // Waits until every change so far is committed (a failed commit gets one more try); false when the
    // store does not hold the newest state.
    bool Flush();

    // The board's best score; none before the first post that reached it.
    std::optional<std::int64_t> BestScore(Leaderboard board) const;
    // Platform ids of the unlocked achievements.
    const std::set<std::string>& UnlockedAchievements() const { return unlocked; }

private:
    // Reads the file; a damaged one is set aside (logged) and the service starts from what was readable.
    void Read();
    // Hands the whole state to the writer (commits it at once without one); in a pump, once at its end.
    void Write();
    // Writes `state` in one transaction; an error line at the first failure of a run. On the writer's
    // thread when there is one.
    bool Commit(const GameServiceState& state);
    // Logs what the writer's commits reported.
    void LogReports();

    std::string path;
    // Open from the first read or write to the service's end; the file is checked when it is read.
    KeptSqliteConnection store;
    std::set<std::string> unlocked;
    std::map<std::string, std::int64_t> best;
    bool signedIn = true;
    bool failing = false;
    // Work started since the last Pump(), done at the next one.
    std::vector<std::function<void()>> pending;
    bool pumping = false;
    bool changedInPump = false;
    // Where the commits' error lines go: the writer, for the service's thread to log (kept while the
    // writer ends, when `writer` is already empty); none logs them at once.
    GameServiceWriter* reportTo = nullptr;
    // Last, so that it ends (committing what it holds) before the store closes.
    std::unique_ptr<GameServiceWriter> writer;
};

} // namespace platform
