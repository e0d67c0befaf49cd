#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFolder.h"
#include "platform/GameServiceLocal.h"
#include "platform/SqlitePreferences.h"
#include "platform/cloud_save/CloudSaveStore.h"

// A store's commit is on disk once it returns. The preference and game service stores write through a
// write-ahead log synced at each commit (one sync per commit); the cloud-save copies keep a rollback
// journal. A process killed right after a commit (no close, so no checkpoint: a logged commit lies in the
// log only) must leave a store from which the next opening reads the value.

namespace {

struct CommitCase {
    const char* store;
    // The journal the store's file ends up with.
    const char* journal;
    // Makes the store at the path and commits one value, as the game does.
    std::function<void(const std::string&)> commit;
    // Whether the next opening of the store reads the value.
    std::function<bool(const std::string&)> holds;
};

std::string JournalMode(const std::string& path)
{
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            mode = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return mode;
}

} // namespace

TEST(StoreCommitTest, ACommitOutlivesAKillRightAfterItReturns)
{
    const CommitCase cases[] = {
        {"cloud save", "delete",
         [](const std::string& path) {
             platform::CloudSaveData data;
             data.records["best"].number = 1806;
             platform::CloudSaveStore(path).WriteAll(data, {{"device", "a"}});
         },
         [](const std::string& path) {
             platform::CloudSaveStore::ReadResult read = platform::CloudSaveStore(path).Read();
             const platform::CloudSaveRecord* best = read.data.Find("best");
             return !read.damaged && best != nullptr && best->number == 1806 && read.meta["device"] == "a";
         }},
        {"preferences", "wal",
         [](const std::string& path) {
             platform::SqlitePreferences store(path);
             store.SetInt("rated", 1);
             store.Save();
         },
         [](const std::string& path) {
             platform::SqlitePreferences store(path);
             return !store.LostValues() && store.GetInt("rated") == 1;
         }},
        {"game service", "wal",
         [](const std::string& path) {
             platform::GameServiceLocal service(path);
             service.UnlockAchievement("first_drop");
             service.Pump();
             // The commit runs on the service's writer; Flush() returns once it is on disk.
             service.Flush();
         },
         [](const std::string& path) {
             return platform::GameServiceLocal(path).IsAchievementUnlocked("first_drop");
         }},
    };
    for (const CommitCase& c : cases) {
        SCOPED_TRACE(c.store);
        TempFolder folder;
        const std::string path = (folder.Path() / "store.db").string();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            c.commit(path);
            ::kill(::getpid(), SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        EXPECT_EQ(JournalMode(path), c.journal);
        EXPECT_TRUE(c.holds(path));
    }
}
