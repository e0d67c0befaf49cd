#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "KillWhileSaving.h"
#include "TempFolder.h"
#include "engine/base/Log.h"
#include "platform/GameServiceLocal.h"
#include "platform/GameServiceWriter.h"

namespace {

using platform::GameServiceLocal;
using platform::GameServiceState;
using platform::GameServiceWriter;
using Board = platform::GameService::Leaderboard;

// A store that records the best score of each state it committed and can be held up, slowed down or made
// to fail. A held commit waits for Release(), or five seconds, so that a writer that wrongly waits fails
// the test instead of hanging it.
class SlowStore {
public:
    GameServiceWriter::Commit Commit()
    {
        return [this](const GameServiceState& state) { return Take(state); };
    }
    void Hold()
    {
        std::lock_guard<std::mutex> lock(mutex);
        held = true;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            held = false;
        }
        changed.notify_all();
    }
    void AwaitStart()
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return started > 0; });
    }
    std::vector<std::int64_t> Done()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }

    std::chrono::milliseconds delay{0};
    // The next this many commits fail; a negative count throws once instead.
    int failures = 0;

private:
    bool Take(const GameServiceState& state)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ++started;
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(5), [&] { return !held; });
        if (failures < 0) {
            failures = 0;
            throw std::runtime_error("out of room");
        }
        if (failures > 0) {
            --failures;
            return false;
        }
        lock.unlock();
        std::this_thread::sleep_for(delay);
        lock.lock();
        auto it = state.best.find("b");
        done.push_back(it == state.best.end() ? -1 : it->second);
        return true;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    int started = 0;
    std::vector<std::int64_t> done;
};

GameServiceState WithBest(std::int64_t best)
{
    GameServiceState state;
    state.best["b"] = best;
    return state;
}

// Hand-overs during a held commit return at once; the commits follow the order of the hand-overs (never an
// older state after a newer one) and the newest state is the last one written.
TEST(GameServiceWriterTest, HandOversDoNotWaitAndLandInOrder)
{
    SlowStore store;
    store.Hold();
    GameServiceWriter writer(store.Commit());
    writer.Hand(WithBest(1));
    store.AwaitStart();
    for (std::int64_t best = 2; best <= 30; ++best) {
        writer.Hand(WithBest(best));
    }
    EXPECT_TRUE(store.Done().empty()) << "a hand-over waited for the held commit";
    store.Release();
    EXPECT_TRUE(writer.Wait());
    const std::vector<std::int64_t> done = store.Done();
    ASSERT_FALSE(done.empty());
    for (std::size_t i = 1; i < done.size(); ++i) {
        EXPECT_GT(done[i], done[i - 1]);
    }
    EXPECT_EQ(done.front(), 1);
    EXPECT_EQ(done.back(), 30);
}

// Destroying the writer (the app's quit, the end of --frames, a SIGTERM) commits the newest state first,
// however slow the store, and a state whose commit failed gets one more try.
TEST(GameServiceWriterTest, DestroyingTheWriterCommitsWhatWasHandedOver)
{
    {
        SlowStore store;
        store.delay = std::chrono::milliseconds(30);
        {
            GameServiceWriter writer(store.Commit());
            for (std::int64_t best = 1; best <= 5; ++best) {
                writer.Hand(WithBest(best));
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        ASSERT_FALSE(store.Done().empty());
        EXPECT_EQ(store.Done().back(), 5);
    }
    {
        SlowStore store;
        store.failures = 1;
        {
            GameServiceWriter writer(store.Commit());
            writer.Hand(WithBest(9));
            while (!writer.Failing()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_EQ(store.Done(), std::vector<std::int64_t>{9});
    }
}

// A state whose commit failed (or threw) stays with the writer: Wait() says so, Retry() writes it once the
// store takes it, a newer state replaces it, and a throw is kept as a report.
TEST(GameServiceWriterTest, AFailedStateStaysUntilItOrANewerOneIsWritten)
{
    SlowStore store;
    store.failures = 2;
    GameServiceWriter writer(store.Commit());
    writer.Hand(WithBest(1));
    EXPECT_FALSE(writer.Wait()) << "two failures: the first try and the one more Wait() gives it";
    EXPECT_TRUE(writer.Failing());
    // A retry alone (the pump's, each frame) writes it without anyone waiting.
    writer.Retry();
    for (int i = 0; i < 5000 && store.Done().empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(store.Done(), std::vector<std::int64_t>{1});
    EXPECT_TRUE(writer.Wait());
    EXPECT_FALSE(writer.Failing());

    store.failures = 1;
    writer.Hand(WithBest(2));
    writer.Hand(WithBest(3));
    EXPECT_TRUE(writer.Wait());
    EXPECT_EQ(store.Done().back(), 3);

    store.failures = -1;
    writer.Hand(WithBest(4));
    EXPECT_TRUE(writer.Wait()) << "the throw fails one try; Wait() tries again";
    const std::vector<std::string> reports = writer.TakeReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("out of room"), std::string::npos);
    EXPECT_TRUE(writer.TakeReports().empty());
    EXPECT_EQ(store.Done().back(), 4);
}

// A store that cannot be written is reported once, from the service's own thread, and Flush() says the
// state is not on disk; nothing the player did is lost from the running service.
TEST(GameServiceWriterTest, AStoreThatCannotBeWrittenIsReportedOnce)
{
    TempFolder folder;
    engine::LogCapture log;
    GameServiceLocal service((folder.Path() / "missing" / "gameservice.db").string());
    service.UnlockAchievement("first_drop");
    service.Pump();
    service.SubmitScore(Board::Hill1, 700);
    service.Pump();
    service.Pump();
    EXPECT_FALSE(service.Flush());
    EXPECT_EQ(log.Count("could not be written"), 1);
    EXPECT_TRUE(service.IsAchievementUnlocked("first_drop"));
    EXPECT_EQ(service.BestScore(Board::Hill1), 700);
}

// A process killed while the service's writer commits (no quit, no flush) leaves a whole store: one state
// handed over, never parts of two, and never behind a state Flush() reported saved.
TEST(GameServiceWriterTest, AKillDuringACommitLeavesOneWholeState)
{
    for (int delayMs : {0, 3, 9, 21}) {
        SCOPED_TRACE(delayMs);
        TempFolder folder;
        const std::string path = (folder.Path() / "gameservice.db").string();
        const std::int32_t last = KillWhileSaving(delayMs, [&](auto report) {
            GameServiceLocal service(path);
            // State n: achievements a1..an and a best of n on the first board.
            for (std::int32_t state = 1;; ++state) {
                service.UnlockAchievement("a" + std::to_string(state));
                service.SubmitScore(Board::Hill1, state);
                service.Pump();
                if (state % 8 == 0 && service.Flush()) {
                    report(state);
                }
            }
        });

        engine::LogCapture log;
        GameServiceLocal reopened(path);
        EXPECT_FALSE(log.Contains("could not be read"));
        EXPECT_FALSE(std::filesystem::exists(path + ".damaged-1"));
        const std::int64_t best = reopened.BestScore(Board::Hill1).value_or(0);
        EXPECT_GE(best, last) << "the store fell behind a state reported saved";
        EXPECT_EQ(reopened.UnlockedAchievements().size(), static_cast<std::size_t>(best))
            << "the store holds parts of two states";
    }
}

} // namespace
