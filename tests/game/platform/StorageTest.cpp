/*
 * Checks where the game keeps its files and what may be done with them through Storage. Folder
 * locations come from environment variables or an override; a Storage built on them resolves
 * relative names inside the data folder, while cache files are reached by their full path. Calls
 * that can't be carried out answer false or no value, and paths that lead out of the two folders
 * are refused. The file tests run on a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ScopedEnv.h"
#include "TempFolder.h"
#include "engine/base/Log.h"
#include "platform/Storage.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Members are built in the order of declaration: both paths need temp, and storage needs both
// paths. They are destroyed in reverse, so the temporary folder is removed last. GoogleTest makes
// a new fixture for each test, so no files carry over.
class StorageTest : public testing::Test {
protected:
    TempFolder temp;
    fs::path data = temp.Path() / "data";
    fs::path cache = temp.Path() / "cache";
    Storage storage{StorageLocations{data, cache}};
};

} // namespace

TEST(StorageLocationsTest, FoldersFollowTheEnvironment)
{
    struct Case {
        const char* name;
        const char* home;
        const char* dataHome;
        const char* cacheHome;
        const char* override;
        const char* data;
        const char* cache;
    };
    // A relative XDG path is ignored and an empty one counts as not given; both fall back to the
    // folder under HOME. The override replaces the data folder only and is taken as it is, without
    // "tumblezot" added. A relative HOME is no better than none: both locations stay empty.
    const Case cases[] = {
        {"xdg", "/home/u", "/x/data", "/x/cache", "", "/x/data/tumblezot", "/x/cache/tumblezot"},
        {"home only", "/home/u", nullptr, nullptr, "", "/home/u/.local/share/tumblezot",
         "/home/u/.cache/tumblezot"},
        {"relative xdg ignored", "/home/u", "rel/data", "", "", "/home/u/.local/share/tumblezot",
         "/home/u/.cache/tumblezot"},
        {"override", "/home/u", "/x/data", nullptr, "/chosen", "/chosen", "/home/u/.cache/tumblezot"},
        {"nothing known", nullptr, nullptr, nullptr, "", "", ""},
        {"relative home", "home", nullptr, nullptr, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All three variables are set in every case and must stay in scope during the call, or
        // values from the machine running the test would leak into the result.
        ScopedEnv home("HOME", c.home);
        ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
        ScopedEnv cacheHome("XDG_CACHE_HOME", c.cacheHome);
        StorageLocations locations = Storage::LocationsFromEnvironment(c.override);
        EXPECT_EQ(locations.data, fs::path(c.data));
        EXPECT_EQ(locations.cache, fs::path(c.cache));
    }
}

TEST(StorageLocationsTest, UnusableFoldersFailInsteadOfFallingBack)
{
    engine::LogCapture capture(engine::LogLevel::Error);
    for (const char* folder : {"", "relative/folder"}) {
        SCOPED_TRACE(folder);
        Storage storage(StorageLocations{folder, folder});
        EXPECT_FALSE(storage.DataFolder());
        EXPECT_FALSE(storage.CacheFolder());
        EXPECT_FALSE(storage.WriteText("file.txt", "x"));
        EXPECT_FALSE(storage.Exists("file.txt"));
        EXPECT_FALSE(storage.RemoveRecursive("file.txt"));
    }
    // The count spans both folders and is a lower bound, so it doesn't fix how many lines each
    // refused call writes.
    EXPECT_GE(capture.CountLevel(engine::LogLevel::Error), 2);
}

TEST_F(StorageTest, TextAndBytesRoundTrip)
{
    ASSERT_TRUE(storage.DataFolder());
    EXPECT_TRUE(fs::is_directory(data));
    EXPECT_TRUE(storage.WriteText("notes.txt", "first"));
    EXPECT_TRUE(storage.WriteText("notes.txt", "second"));
    EXPECT_EQ(storage.ReadText("notes.txt"), "second");
    EXPECT_TRUE(fs::exists(data / "notes.txt"));

    // Zero bytes in the middle and at the end would be lost if the content were handled as a C
    // string.
    std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0};
    EXPECT_TRUE(storage.WriteBytes(cache / "blob.bin", bytes));
    EXPECT_EQ(storage.ReadBytes(cache / "blob.bin"), bytes);
    EXPECT_TRUE(storage.WriteText("empty.txt", ""));
    // An empty file reads as an empty text, which differs from the missing value given for a file
    // that doesn't exist.
    EXPECT_EQ(storage.ReadText("empty.txt"), "");

    // No temporary files are left behind by the atomic replace.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(data)) {
        ++files;
    }
    // These are notes.txt, written twice, and empty.txt; blob.bin lies in the cache folder.
    EXPECT_EQ(files, 2u);
}

TEST_F(StorageTest, MissingFilesAndFoldersReadAsNone)
{
    engine::LogCapture capture;
    EXPECT_FALSE(storage.ReadText("nothing.txt"));
    EXPECT_FALSE(storage.ReadBytes("nothing.bin"));
    EXPECT_FALSE(storage.Exists("nothing.txt"));
    // Writing doesn't create parent folders. The same write succeeds below, once CreateDirectory
    // has made all three levels.
    EXPECT_FALSE(storage.WriteText("no/such/folder/file.txt", "x"));
    EXPECT_TRUE(storage.CreateDirectory("no/such/folder"));
    EXPECT_TRUE(storage.DirectoryExists("no/such/folder"));
    EXPECT_TRUE(storage.WriteText("no/such/folder/file.txt", "x"));
}

TEST_F(StorageTest, RelativePathsMayNotClimbOut)
{
    engine::LogCapture capture(engine::LogLevel::Error);
    EXPECT_FALSE(storage.WriteText("../escaped.txt", "x"));
    EXPECT_FALSE(storage.WriteText("a/../../escaped.txt", "x"));
    EXPECT_FALSE(fs::exists(temp.Path() / "escaped.txt"));
    // What counts is where the path ends up, not whether it contains "..": this one resolves to
    // inside.txt, while "a/../../escaped.txt" above resolves to "../escaped.txt".
    EXPECT_TRUE(storage.WriteText("a/../inside.txt", "x"));
    EXPECT_TRUE(fs::exists(data / "inside.txt"));
}

TEST_F(StorageTest, RemovalIsRefusedOutsideTheAppFolders)
{
    ASSERT_TRUE(storage.DataFolder());
    ASSERT_TRUE(storage.CacheFolder());
    fs::path outside = temp.Path() / "outside";
    fs::create_directories(outside / "deep");
    std::ofstream(outside / "deep" / "keep.txt") << "keep";
    fs::create_directory_symlink(outside, data / "link");
    // This name begins with the data folder's own path, so a plain text comparison of prefixes
    // would take it for something inside.
    fs::create_directories(temp.Path() / "data-sibling");

    engine::LogCapture capture(engine::LogLevel::Error);
    // The data and cache folders themselves are refused as well, not just places outside them.
    // data/link/deep looks inside by name, but following the link leads to outside/deep.
    const fs::path refused[] = {
        outside,
        data,
        data / "..",
        data / ".." / "outside",
        data / "link" / "deep",
        temp.Path() / "data-sibling",
        cache,
        "/",
    };
    for (const fs::path& target : refused) {
        SCOPED_TRACE(target.string());
        EXPECT_FALSE(storage.RemoveRecursive(target));
    }
    EXPECT_TRUE(fs::exists(outside / "deep" / "keep.txt"));
    EXPECT_TRUE(fs::exists(temp.Path() / "data-sibling"));
    EXPECT_TRUE(fs::is_directory(data));

    // A link inside is removed as a link; what it points at stays.
    EXPECT_TRUE(storage.RemoveRecursive(data / "link"));
    EXPECT_FALSE(fs::exists(data / "link"));
    EXPECT_TRUE(fs::exists(outside / "deep" / "keep.txt"));

    ASSERT_TRUE(storage.CreateDirectory("videos/a"));
    ASSERT_TRUE(storage.WriteText("videos/a/clip.bin", "x"));
    EXPECT_TRUE(storage.RemoveRecursive("videos"));
    EXPECT_FALSE(fs::exists(data / "videos"));
    EXPECT_TRUE(storage.WriteBytes(cache / "temp.png", std::vector<std::uint8_t>{1}));
    EXPECT_TRUE(storage.RemoveRecursive(cache / "temp.png"));
    // Removing something that doesn't exist counts as success, unlike a refused path.
    EXPECT_TRUE(storage.RemoveRecursive("never-existed"));
}
