// The local game service's store (achievements, best scores and the sign-in state): whatever lies in the
// file, the service opens, answers, takes an achievement and a score, and a second opening reads both
// back, so that nothing the player earned after a damaged start is lost. The file lies in memory
// (MemoryFiles), whose SQLite runs single-threaded: the service commits on the calling thread.

#include <cstdlib>

#include "FuzzSupport.h"
#include "SqliteRows.h"
#include "platform/GameServiceLocal.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::QuietLog();
    (void)fuzz::MemoryFiles::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fuzz::SqliteHeap::LeakCheck leaks;
    fuzz::MemoryFiles::Get().Clear();
    const std::filesystem::path file = fuzz::Scratch().Path() / "gameservice.db";
    fuzz::WriteSqliteStore(file,
                           {{"achievements", "id PRIMARY KEY"},
                            {"scores", "board PRIMARY KEY, best"},
                            {"state", "name PRIMARY KEY, value"}},
                           fuzz::Text(data, size));
    using Board = platform::GameService::Leaderboard;
    std::int64_t best = 0;
    {
        platform::GameServiceLocal service(file.string(), false);
        (void)service.IsSignedIn();
        (void)service.IsAchievementUnlocked("first_drop");
        best = service.BestScore(Board::Hill1).value_or(0);
        (void)service.BestScore(Board::Hill2);
        service.SignIn(false);
        service.Pump();
        service.UnlockAchievement("fuzz_award");
        service.SubmitScore(Board::Hill1, 1234);
        service.Pump();
        if (!service.IsAchievementUnlocked("fuzz_award") ||
            service.BestScore(Board::Hill1).value_or(0) < 1234) {
            std::abort();
        }
    }
    platform::GameServiceLocal reopened(file.string(), false);
    if (!reopened.IsAchievementUnlocked("fuzz_award") ||
        reopened.BestScore(Board::Hill1).value_or(0) < std::max<std::int64_t>(best, 1234)) {
        std::abort();
    }
    return 0;
}
