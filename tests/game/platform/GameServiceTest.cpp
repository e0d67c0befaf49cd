/*
 * Checks the local game service, which keeps achievements, best scores and the sign-in state in a
 * store file. Calls on the service only ask for a change; Pump() carries it out and raises the
 * events. Tests then reopen the service on the same file to see what was kept. Settings, CloudSave
 * and the installed GameService are shared by the whole process, so a test that changes them has
 * to reset them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/base/Log.h"
#include "platform/GameServiceLocal.h"
#include "platform/Settings.h"
#include "platform/cloud_save/CloudSave.h"
#include "support/FakeCloudSave.h"

using platform::GameService;
using platform::GameServiceLocal;
using Board = GameService::Leaderboard;

namespace {

// The local game service over a store file in a fresh folder; Reopen() is an app restart.
class GameServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Reopen(); }
    // Drops the settings a test made, so that changed ids do not reach the next test.
    void TearDown() override { platform::Settings::Install(nullptr); }

    void Reopen()
    {
        // The old service must be gone before the new one opens the file. Assigning alone would
        // build the new one first, with both on the same store for a moment.
        service.reset();
        service = std::make_unique<GameServiceLocal>(File());
    }
    std::string File() const { return (folder.Path() / "gameservice.db").string(); }

    // Declared before the service, so it is destroyed after it and the folder outlives the open
    // store.
    TempFolder folder;
    std::unique_ptr<GameServiceLocal> service;
};

TEST_F(GameServiceTest, UnlocksTakeEffectOnTheNextPumpAndAreKept)
{
    EXPECT_TRUE(service->IsSignedIn());
    service->UnlockAchievement("achievement_stars_a");
    EXPECT_FALSE(service->IsAchievementUnlocked("achievement_stars_a"));
    service->Pump();
    EXPECT_TRUE(service->IsAchievementUnlocked("achievement_stars_a"));
    EXPECT_FALSE(service->IsAchievementUnlocked("achievement_stars_b"));

    // An id is data, never SQL.
    const std::string odd = "x'); DROP TABLE achievements; --";
    service->UnlockAchievement(odd);
    service->Pump();
    Reopen();
    // The quote in the odd id would end a string literal if it were pasted into a statement. Here
    // it must come back unchanged, with the table and the earlier achievement still there.
    EXPECT_EQ(service->UnlockedAchievements(), (std::set<std::string>{"achievement_stars_a", odd}));
}

TEST_F(GameServiceTest, SignedOutNothingReachesTheServiceAndTheSignOutIsKept)
{
    service->SignOut();
    EXPECT_FALSE(service->IsSignedIn());
    service->UnlockAchievement("achievement_stars_a");
    service->SubmitScore(Board::Hill1, 1200);
    // What was asked for while signed out is dropped, so this pump has nothing to apply.
    service->Pump();
    EXPECT_FALSE(service->IsAchievementUnlocked("achievement_stars_a"));
    EXPECT_FALSE(service->BestScore(Board::Hill1));

    Reopen();
    EXPECT_FALSE(service->IsSignedIn());
    std::vector<bool> ended;
    // Listeners belong to one service object, so this one is added after Reopen() has replaced the
    // old service.
    service->signInEnded.Add([&ended](bool signedIn) { ended.push_back(signedIn); });
    service->SignIn(false);
    EXPECT_FALSE(service->IsSignedIn());
    EXPECT_TRUE(ended.empty());
    service->Pump();
    EXPECT_TRUE(service->IsSignedIn());
    // The event came once, from the pump and not from SignIn() itself.
    EXPECT_EQ(ended, std::vector<bool>{true});
    Reopen();
    EXPECT_TRUE(service->IsSignedIn());
}

TEST_F(GameServiceTest, ASignInWithCloudLoadLoadsTheCloudCopyAfterwards)
{
    auto facility = std::make_unique<tz::FakeCloudSave>();
    // Kept because Install() takes over the ownership; usable only until CloudSave is installed
    // anew at the end.
    tz::FakeCloudSave* cloud = facility.get();
    platform::CloudSave::Install(std::move(facility));
    service->SignOut();
    service->SignIn(true);
    EXPECT_EQ(cloud->loadCalls, 0);
    service->Pump();
    EXPECT_EQ(cloud->loadCalls, 1);
    // The cloud copy is still installed, but a sign-in with false must not load it again.
    service->SignIn(false);
    service->Pump();
    EXPECT_EQ(cloud->loadCalls, 1);
    platform::CloudSave::Install(nullptr);
}

TEST_F(GameServiceTest, EachBoardKeepsItsBestScore)
{
    service->SubmitScore(Board::Hill1, 900);
    service->SubmitScore(Board::Hill1, 1500);
    // A lower score after a higher one, all before a single pump: the best must be the largest,
    // 1500, and not the last.
    service->SubmitScore(Board::Hill1, 1100);
    service->SubmitScore(Board::Hill2, 300);
    service->Pump();
    Reopen();
    EXPECT_EQ(service->BestScore(Board::Hill1), 1500);
    EXPECT_EQ(service->BestScore(Board::Hill2), 300);
}

TEST_F(GameServiceTest, PlatformIdsComeFromTheSettingsElseTheGamesIds)
{
    EXPECT_EQ(GameService::AchievementId("achievement_stars_a"), "achievement_stars_a");
    EXPECT_EQ(GameService::LeaderboardId(Board::Hill1), "leaderboard_hill1");
    EXPECT_EQ(GameService::LeaderboardId(Board::Hill2), "leaderboard_hill2");
    // The key for an achievement is the game's id with "platform_" in front, while a leaderboard
    // uses its id as the key unchanged.
    platform::Settings::Get().Set("platform_achievement_stars_a", "ACH-1");
    platform::Settings::Get().Set("leaderboard_hill2", "BOARD-2");
    EXPECT_EQ(GameService::AchievementId("achievement_stars_a"), "ACH-1");
    EXPECT_EQ(GameService::AchievementId("achievement_stars_b"), "achievement_stars_b");
    EXPECT_EQ(GameService::LeaderboardId(Board::Hill1), "leaderboard_hill1");
    EXPECT_EQ(GameService::LeaderboardId(Board::Hill2), "BOARD-2");

    // Scores are kept under the platform's board id.
    service->SubmitScore(Board::Hill2, 70);
    service->Pump();
    EXPECT_EQ(service->BestScore(Board::Hill2), 70);
    platform::Settings::Get().Set("leaderboard_hill2", "");
    // The board now maps to another id, under which nothing was stored. The 70 stays filed under
    // "BOARD-2" and is not found.
    EXPECT_FALSE(service->BestScore(Board::Hill2));
}

TEST_F(GameServiceTest, ADamagedStoreIsSetAsideAndTheServiceStartsAfresh)
{
    service.reset();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // service opens the file.
    std::ofstream(File(), std::ios::binary) << "this is not a database, only some text that fills a page";
    engine::LogCapture log;
    Reopen();
    EXPECT_TRUE(log.Contains("Game service store"));
    // The unreadable file is kept under a new name and not deleted, and a new store takes its
    // place.
    EXPECT_TRUE(std::filesystem::exists(File() + ".damaged-1"));
    EXPECT_TRUE(service->UnlockedAchievements().empty());
    EXPECT_TRUE(service->IsSignedIn());
    service->UnlockAchievement("achievement_stars_a");
    service->Pump();
    Reopen();
    EXPECT_TRUE(service->IsAchievementUnlocked("achievement_stars_a"));
}

TEST(GameServiceInstallTest, AnInMemoryServiceStandsInUntilOneIsInstalled)
{
    GameService& fallback = GameService::Get();
    fallback.UnlockAchievement("achievement_stars_a");
    fallback.Pump();
    EXPECT_TRUE(fallback.IsAchievementUnlocked("achievement_stars_a"));
    // Get() had made a service of its own. Installing null discards it, so the next Get() starts
    // without the unlock, and the old reference must not be used any more.
    GameService::Install(nullptr);
    EXPECT_FALSE(GameService::Get().IsAchievementUnlocked("achievement_stars_a"));
}

} // namespace
