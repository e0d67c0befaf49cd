/*
 * Runs the start-up hooks against real files in a temporary folder and checks what they leave on
 * disk, in the log and in the scene. Several starts are played within one process: each drops the
 * save record held in memory and opens the preferences again, so what carries over comes from the
 * files. The save file and the stored version number together decide whether a start keeps or
 * wipes the saved state. A second test follows the notification layer from its hook through the
 * first scene load.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "game/app/startup/StartupFixture.h"
#include "game/platform/TempFolder.h"
#include "meta/airstrike/AirstrikeNotifications.h"
#include "meta/airstrike/AirstrikeSaveManager.h"
#include "platform/SqlitePreferences.h"
#include "platform/Storage.h"

namespace tz {
namespace {

namespace fs = std::filesystem;

// App starts as the program makes them, over a data folder of their own with the preference store on
// disk: the start-up hooks run, then the first scene loads.
class AirstrikeStartupTest : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        // The save record outlives a single test in this process, so it is dropped here and again
        // in TearDown.
        AirstrikeSaveManager::ResetForTests();
        platform::Storage::Install(
            std::make_unique<platform::Storage>(platform::StorageLocations{Data(), temp.Path() / "cache"}));
    }

    void TearDown() override
    {
        StartupFixture::TearDown();
        // temp is a member and is destroyed after TearDown, so the storage pointing into its
        // folder is gone first.
        platform::Storage::Install(nullptr);
        AirstrikeSaveManager::ResetForTests();
    }

    fs::path Data() const { return temp.Path() / "data"; }
    fs::path SaveFile() const { return Data() / "localuser" / "AirstrikeSaveGame.json"; }

    // One start before the splash: the record is forgotten and the preferences reopened from disk.
    void StartBeforeSplash()
    {
        AirstrikeSaveManager::ResetForTests();
        platform::Preferences::Install(
            std::make_unique<platform::SqlitePreferences>(platform::SqlitePreferences::DefaultFile(Data())));
        // Clearing the log just before the hooks ties each log check to the latest start.
        log.Clear();
        driver->engine().RunStartupHooks(engine::StartupStage::BeforeSplash);
    }

    // Reads the version from disk, not from the store in use. That store is uninstalled first, so
    // no preferences are installed afterwards until the next StartBeforeSplash. A result of -1
    // means no version was stored.
    int StoredVersion()
    {
        platform::Preferences::Install(nullptr);
        platform::SqlitePreferences reopened(platform::SqlitePreferences::DefaultFile(Data()));
        return reopened.GetInt(AirstrikeSaveManager::VersionPreference, -1);
    }

    // A file that cannot be opened gives nullopt, which differs from the empty string of an empty
    // file.
    static std::optional<std::string> Read(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Replaces the whole file; the temporary stream closes at the end of the statement, so the
    // text is written before the next start. It creates no folders: localuser is there because the
    // first start put its save file in it.
    static void Write(const fs::path& file, const std::string& text)
    {
        std::ofstream(file, std::ios::binary) << text;
    }

    TempFolder temp;
};

TEST_F(AirstrikeStartupTest, TheSaveFileIsReadBeforeTheSplashKeptAcrossStartsAndWipedOnAVersionChange)
{
    // A fresh install.
    StartBeforeSplash();
    EXPECT_TRUE(log.Contains("LOADED LOCAL: {}"));
    EXPECT_EQ(Read(SaveFile()), "{}");
    EXPECT_EQ(StoredVersion(), 1);

    // A later start keeps the file as it was, members of older formats too.
    const std::string kept = R"({"seen":[{"saw":"intro-airstrike"}],"stealth":true,"old":{"a":1}})";
    Write(SaveFile(), kept);
    StartBeforeSplash();
    EXPECT_TRUE(log.Contains(std::string("LOADED LOCAL: ") + kept));
    // Loading must not write the file back, or the "old" member could be lost.
    EXPECT_FALSE(log.Contains("SAVED LOCAL"));
    EXPECT_EQ(Read(SaveFile()), kept);
    EXPECT_TRUE(AirstrikeSaveManager::CheckSeen("intro-airstrike"));

    // A start after the stored version became 2 wipes the folder.
    {
        // The inner block closes this store before the next start opens the same file.
        platform::SqlitePreferences store(platform::SqlitePreferences::DefaultFile(Data()));
        store.SetInt(AirstrikeSaveManager::VersionPreference, 2);
        store.Save();
    }
    // This extra file shows that the whole folder is wiped and not just the save file.
    Write(Data() / "localuser" / "other.json", "{}");
    StartBeforeSplash();
    EXPECT_FALSE(fs::exists(Data() / "localuser" / "other.json"));
    EXPECT_EQ(Read(SaveFile()), "{}");
    EXPECT_FALSE(AirstrikeSaveManager::CheckSeen("intro-airstrike"));
    EXPECT_EQ(StoredVersion(), 1);
}

TEST_F(AirstrikeStartupTest, TheNotificationLayerIsBuiltBeforeTheFirstSceneAndStaysOverIt)
{
    EXPECT_FALSE(AirstrikeNotifications::HasInstance());
    driver->engine().RunStartupHooks(engine::StartupStage::BeforeFirstScene);
    ASSERT_TRUE(AirstrikeNotifications::HasInstance());
    engine::GameObject* layer = driver->engine().FindObject("Airstrike Notifications");
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(AirstrikeNotifications::instance().isSetup);

    CoreScenes::LoadFirstScene(driver->engine());
    driver->Step(3);
    // The same pointer after the load means the layer was kept, not built again.
    EXPECT_EQ(driver->engine().FindObject("Airstrike Notifications"), layer);
    EXPECT_NE(layer->transform()->Find("AirstrikeNotificationCanvas/Popup/Panel"), nullptr);
}

} // namespace
} // namespace tz
