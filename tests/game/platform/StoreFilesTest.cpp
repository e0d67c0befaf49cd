#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "MemoryFiles.h"
#include "TempFolder.h"
#include "engine/base/Log.h"
#include "platform/GameServiceLocal.h"
#include "platform/LocalBackend.h"
#include "platform/SqlitePreferences.h"
#include "platform/cloud_save/CloudSaveStore.h"

// The stores over installed files (the in-memory ones of the fuzz harnesses): every file operation of a
// store, SQLite's and its own, must reach the installed files, or a store would see another file system
// than its SQLite connection does (a damaged store taken for a missing one, a set-aside copy lost).

namespace {

constexpr const char* damaged = "this is not a store, only text where a store should be";

struct StoreCase {
    const char* store;
    // Opens the store at the path and reads it as the game does at start.
    std::function<void(const std::string&)> open;
    const char* aside;
};

} // namespace

TEST(StoreFilesTest, EveryStoreSetsADamagedFileAsideInTheInstalledFiles)
{
    const StoreCase cases[] = {
        {"preferences", [](const std::string& path) { platform::SqlitePreferences store(path); }, ".corrupt-1"},
        {"game service", [](const std::string& path) { platform::GameServiceLocal service(path); },
         ".damaged-1"},
        {"cloud save", [](const std::string& path) { (void)platform::CloudSaveStore(path).Read(); },
         ".damaged-1"},
        {"backend",
         [](const std::string& path) {
             platform::LocalBackend backend(path, "");
             std::string error;
             (void)backend.TakePushMessages("token", error);
         },
         ".damaged-1"},
    };
    TempFolder folder;
    for (const StoreCase& c : cases) {
        SCOPED_TRACE(c.store);
        fuzz::MemoryFiles files;
        const std::string path = (folder.Path() / "store.db").string();
        files.Write(path, damaged);
        engine::LogCapture capture(engine::LogLevel::Error);
        c.open(path);

        // The damaged bytes are kept whole under the set-aside name; a fresh store took their place.
        ASSERT_TRUE(files.Exists(path + c.aside));
        EXPECT_EQ(files.Size(path + c.aside), std::string(damaged).size());
        ASSERT_TRUE(files.Exists(path));
        EXPECT_GT(files.Size(path).value_or(0), 0u);
        EXPECT_GE(capture.CountLevel(engine::LogLevel::Error), 1);
        // Nothing reached the disk.
        EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
    }
    // Without installed files the stores are on the disk again.
    platform::SqlitePreferences onDisk((folder.Path() / "store.db").string());
    onDisk.SetInt("kept", 1);
    onDisk.Save();
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "store.db"));
}
